// tarnwick-cli: every printer action of the window, for scripts.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli_batch.h"
#include "cli_commands.h"
#include "cli_console.h"
#include "cli_help.h"
#include "cli_json_result.h"
#include "cli_options.h"
#include "cli_printer_list.h"
#include "core/program_state.h"
#include "core/settings_location.h"
#include "link/link_manager.h"
#include "link/link_settings.h"
#include "link/net_socket.h"

namespace {

// The core application, or for a command that draws pages a GUI application on the offscreen
// platform: the tool never opens a window and must run without a display.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    CommandLine line;
    if (!ParseCommandLine(args, line) && !line.help && CliCommandDrawsPages(line.command)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("tarnwick-cli 3.0C\n", stdout);
        return kExitOk;
    }
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();

    CommandLine line;
    if (const auto error = ParseCommandLine(args, line)) {
        PrintUsageError(*error);
        return kExitUsage;
    }
    if (line.help) {
        std::fputs(CommandHelp(line.command).toUtf8().constData(), stdout);
        return kExitOk;
    }
    const CliCommand* command = FindCliCommand(line.command);
    if (!command) {
        PrintUsageError(QStringLiteral("unknown command \"%1\" (see --help)").arg(line.command));
        return kExitUsage;
    }

    // A settings file asked for by name is used or refused, never quietly replaced by defaults.
    if (const auto problem = ChosenSettingsFileProblem(line.link)) {
        PrintUsageError(*problem);
        return kExitUsage;
    }
    // This run's state: Printer.ini's values and the options, never another run's.
    ProgramState state;
    const quint32 printerIp =
        ApplyLinkOptions(state, line.link, ProgramDataDir(QCoreApplication::applicationDirPath()));
    CliConsole console;
    NetStartup();
    int exitCode = kExitOk;
    if (IsBatch(line.link)) {
        exitCode = RunBatch(*command, state, line);
    } else {
        LinkManager links([&state, printerIp] { return ProgramLinkSettings(state, printerIp); });
        links.setObserver(&console);
        exitCode = RunWithResult(*command, line.arguments, links, state);
    }
    NetCleanup();
    return exitCode;
}
