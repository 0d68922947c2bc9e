// tarnwick-icons OUTDIR: writes the program icon into OUTDIR/SIZExSIZE/apps/tarnwick.png for
// the desktop theme's sizes. Run by the build; draws with the window code's own picture.

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "ui/program_pictures.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: tarnwick-icons OUTDIR\n", stderr);
        return 2;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!QDir().mkpath(dir) || !ProgramIconPicture(size).save(dir + "/tarnwick.png", "PNG")) {
            std::fprintf(stderr, "tarnwick-icons: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
