#include "cli_commands.h"

#include <QHash>
#include <QSet>
#include <climits>

#include "app/quick_actions.h"
#include "app/send_content.h"
#include "app/send_text.h"
#include "cli_args.h"
#include "cli_black_mark_commands.h"
#include "cli_console.h"
#include "cli_options.h"
#include "cli_ports.h"
#include "config/file_send.h"
#include "core/file_errors.h"
#include "core/line_breaks.h"
#include "core/program_state.h"
#include "link/link_manager.h"

namespace {

int RunSend(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 1, args, {"--hex"}, {"--repeat"})) {
        return *exit;
    }
    int repeat = 1;
    if (args.values.contains("--repeat")) {
        const auto n = ParseIntInRange(args.values["--repeat"], 0, INT_MAX);
        if (!n) {
            return Usage(
                QStringLiteral("--repeat: \"%1\" is not a count").arg(args.values["--repeat"]));
        }
        repeat = *n;
    }
    // Text goes out as the window's content box sends it: every line break as CR LF.
    const bool hex = args.flags.contains("--hex");
    const QString content = hex ? args.positional[0] : ToPrinterLineBreaks(args.positional[0]);
    Bytes bytes;
    const ContentError error = ContentBytes(content, hex, bytes);
    if (error != ContentError::None) {
        return Usage(ContentErrorText(error, links.chinese()));
    }
    // The window's Print loop: the status after each send, a failure not ending the run.
    return Result(SendRepeatedly(links, bytes, repeat, {}).failed == 0);
}

// A command without arguments that runs one printer action and shows its status.
int RunAction(LinkManager& links, const QStringList& in, int (*action)(LinkManager&)) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 0, args)) {
        return *exit;
    }
    const bool ok = action(links) != 0;
    links.showStatus();
    return Result(ok);
}

int RunCut(LinkManager& links, const ProgramState&, const QStringList& in) {
    return RunAction(links, in, CutPaper);
}

int RunDrawer(LinkManager& links, const ProgramState&, const QStringList& in) {
    return RunAction(links, in, OpenCashDrawer);
}

int RunTraditional(LinkManager& links, const ProgramState& state, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 0, args)) {
        return *exit;
    }
    QString fileError;
    const int result =
        SendTraditionalSample(links, g_strAppDir.get(), state.nPrinterModel.load(), &fileError);
    if (result < 0) {
        return Usage(fileError);
    }
    links.showStatus();
    return Result(result == 1);
}

int RunSendFile(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 1, args)) {
        return *exit;
    }
    // The window's file data send: mapped, not read, so a file of gigabytes goes out whole
    // without being held in memory.
    QString fileError;
    const auto result = SendFileData(links, args.positional[0], &fileError);
    if (!result) {
        return Usage(fileError);
    }
    const bool ok = *result != 0;
    links.showStatus();
    return Result(ok);
}

int RunPorts(LinkManager&, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 0, args, {"--json"})) {
        return *exit;
    }
    PrintPresentPorts(args.flags.contains("--json"));
    return kExitOk;
}

}  // namespace

const QList<CliCommand>& CliCommands() {
    static const QList<CliCommand> commands = [] {
        QList<CliCommand> all = MainWindowCliCommands();
        all += ConfigCliCommands();
        all += BlackMarkCliCommands();
        all += NetworkSettingsCliCommands();
        all += NetworkAdminCliCommands();
        all += StatusCliCommands();
        all += DoctorCliCommands();
        all += DriverTestCliCommands();
        all += GraphicsCliCommands();
        all += PrintImageCliCommands();
        all += DiscoverCliCommands();
        return all;
    }();
    return commands;
}

const QList<CliCommand>& MainWindowCliCommands() {
    static const QList<CliCommand> commands{
        {"send", "TEXT [--hex] [--repeat N]",
         "send text (with its terminating zero byte) or, with --hex, hexadecimal bytes", RunSend},
        {"cut", "", "cut the paper", RunCut},
        {"drawer", "", "open the cash drawer", RunDrawer},
        {"traditional", "", "print the traditional-Chinese sample for --model, then cut",
         RunTraditional},
        {"send-file", "PATH", "send a file's bytes unchanged", RunSendFile},
        {"ports", "[--json]",
         "list the serial and parallel devices present and the known USB printers", RunPorts},
    };
    return commands;
}

const CliCommand* FindCliCommand(const QString& name) {
    for (const CliCommand& command : CliCommands()) {
        if (name == QLatin1String(command.name)) {
            return &command;
        }
    }
    return nullptr;
}
