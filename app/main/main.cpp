// Tarnwick: start the socket layer, build the main window and run it until it closes.

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/main/first_paint_exit.h"
#include "app/main/start_checks.h"
#include "app/main_window.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_location.h"
#include "link/net_socket.h"
#include "ui/splash.h"
#include "ui/ui_service.h"

namespace {

// Shown when the socket layer cannot start; the program runs on without the network link.
constexpr char kSocketStartFailed[] = "Windows 套接字初始化失败。网口打印不可用";

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(kTarnwickVersion));

    // --help and --version answer before any window system is needed.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tests and configures POS receipt printers."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption noSplash(QStringLiteral("no-splash"),
                                      QStringLiteral("Skip the start-up splash step."));
    parser.addOption(noSplash);
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const bool parsed = parser.parse(arguments);
    if (parsed && parser.isSet(help)) {
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("tarnwick"));
        std::fputs(text.toUtf8().constData(), stdout);
        return 0;
    }
    if (parsed && parser.isSet(version)) {
        std::printf("tarnwick %s\n", kTarnwickVersion);
        return 0;
    }
    if (const QString problem = DisplayProblem(arguments); !problem.isEmpty()) {
        std::fputs(problem.toUtf8().constData(), stderr);
        return 1;
    }
    InstallStartFailureHint();

    QApplication app(argc, argv);
    parser.process(app);  // unknown options: Qt's message and exit
    CSplashWnd::SetSplashEnabled(!parser.isSet(noSplash));

    if (NetStartup() == 0) {
        ShowMessage(nullptr, QString::fromUtf8(kSocketStartFailed));
    }

    // Data beside the executable (build tree, unpacked folder) or in the installed data folder;
    // an installed program keeps its settings in the user's configuration folder.
    const QString programDir = ProgramDataDir(QCoreApplication::applicationDirPath());
    g_strAppDir.set(programDir);
    PrepareSettingsFile(SettingsFilePath());

    // The window's destructor ends the program: links, monitor, plug watch, settings.
    auto window = std::make_unique<CQUENLORDlg>(programDir);
    // Shown, not run modally: a modal main window would block the windows it opens without a
    // parent (the status monitor), and keep them under it.
    QObject::connect(window.get(), &QDialog::finished, &app, &QCoreApplication::quit);
    ExitAtFirstPaintIfAsked(*window);  // start-up measurements only
    window->show();
    app.exec();
    window.reset();
    return 0;
}
