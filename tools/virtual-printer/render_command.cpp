#include "tools/virtual-printer/render_command.h"

#include <QFile>
#include <cstdio>

#include "tools/virtual-printer/model_profile.h"
#include "tools/virtual-printer/virtual_printer.h"

namespace {

constexpr qint64 kReadPiece = 64 * 1024;

const char kUsage[] =
    "usage: tarnwick-virtual-printer render FILE... --out DIR [--model 58|76|80] [--kanji "
    "on|off]\n";

}  // namespace

int RunRender(const QStringList& arguments) {
    QStringList files;
    QString out;
    int paperDots = 576;
    bool startsInChinese = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--out") && i + 1 < arguments.size()) {
            out = arguments[++i];
        } else if (argument == QLatin1String("--model") && i + 1 < arguments.size()) {
            const QString model = arguments[++i];
            bool number = false;
            const auto profile = ProfileForModel(model.toInt(&number));
            if (!number || !profile) {
                std::fprintf(stderr, "--model takes 80, 76 or 58, not %s\n%s",
                             model.toLocal8Bit().constData(), kUsage);
                return 2;
            }
            paperDots = profile->paperDots;
        } else if (argument == QLatin1String("--kanji") && i + 1 < arguments.size()) {
            const QString value = arguments[++i];
            if (value != QLatin1String("on") && value != QLatin1String("off")) {
                std::fprintf(stderr, "--kanji takes on or off, not %s\n%s",
                             value.toLocal8Bit().constData(), kUsage);
                return 2;
            }
            startsInChinese = value == QLatin1String("on");
        } else if (argument.startsWith(QLatin1String("--"))) {
            std::fprintf(stderr, "unknown option or missing value: %s\n%s",
                         argument.toLocal8Bit().constData(), kUsage);
            return 2;
        } else {
            files << argument;
        }
    }
    if (files.isEmpty() || out.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    int status = 0;
    VirtualPrinter printer(QStringLiteral("render"), paperDots, out, std::int64_t{256} << 20,
                           startsInChinese);
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s: %s\n", name.toLocal8Bit().constData(),
                         file.errorString().toLocal8Bit().constData());
            status = 1;
            continue;
        }
        // Each file is a connection of its own: a refused command's data ends with it.
        std::size_t skip = 0;
        while (!file.atEnd()) {
            const QByteArray piece = file.read(kReadPiece);
            printer.receive(9100, false, reinterpret_cast<const std::uint8_t*>(piece.constData()),
                            static_cast<std::size_t>(piece.size()), skip);
        }
    }
    printer.finish();
    std::printf("%d receipts in %s\n", printer.receiptsWritten(), out.toLocal8Bit().constData());
    return status;
}
