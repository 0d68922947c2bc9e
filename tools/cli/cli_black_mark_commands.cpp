// The commands of the black-mark dialog. Distances take the ranges the dialog enforces; each
// command prints the status its send left.
#include "cli_black_mark_commands.h"

#include <climits>

#include "cli_args.h"
#include "cli_options.h"
#include "config/black_mark.h"
#include "core/program_state.h"
#include "core/settings_keys.h"
#include "link/link_manager.h"

namespace {

// A millimetre value within the dialog's range, or the usage error's exit status.
bool ReadMillimetres(const QString& what, const QString& text, int low, int high, int& out,
                     int& exit) {
    const auto value = ParseIntInRange(text, low, high);
    if (!value) {
        exit = Usage(QStringLiteral("%1: \"%2\" is not a whole number of millimetres from %3 to %4")
                         .arg(what, text)
                         .arg(low)
                         .arg(high));
        return false;
    }
    out = *value;
    return true;
}

int Shown(LinkManager& links, bool ok) {
    links.showStatus();
    return Result(ok);
}

int RunMode(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 1, args)) {
        return *exit;
    }
    const QString& state = args.positional[0];
    if (state != QLatin1String("on") && state != QLatin1String("off")) {
        return Usage(QStringLiteral("blackmark: \"%1\" is not on or off").arg(state));
    }
    // The mode commands show their own result.
    return Result(SetBlackMarkMode(links, state == QLatin1String("on")));
}

int RunLength(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    int mm = 0;
    int exit = kExitUsage;
    if (const auto error = Prepare(in, 1, args)) {
        return *error;
    }
    if (!ReadMillimetres("bm-length", args.positional[0], 50, 500, mm, exit)) {
        return exit;
    }
    return Shown(links, SetBlackMarkMaxLength(links, mm));
}

int RunWidth(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    int mm = 0;
    int exit = kExitUsage;
    if (const auto error = Prepare(in, 1, args)) {
        return *error;
    }
    if (!ReadMillimetres("bm-width", args.positional[0], 3, 30, mm, exit)) {
        return exit;
    }
    // One command per run: the offset it leaves has no later print start to add to.
    BlmOffset offset;
    return Shown(links, SetBlackMarkMaxWidth(links, mm, offset));
}

int Direction(const CommandArgs& args) {
    return args.flags.contains("--reverse") ? kBackDirection : kFeedDirection;
}

int RunCut(LinkManager& links, const ProgramState& state, const QStringList& in) {
    CommandArgs args;
    int x = 0;
    int l = kIniBlmMax.defaultValue;
    int exit = kExitUsage;
    if (const auto error = Prepare(in, 1, args, {"--reverse"}, {"--length"})) {
        return *error;
    }
    if (!ReadMillimetres("bm-cut", args.positional[0], 0, 1000, x, exit) ||
        (args.values.contains("--length") &&
         !ReadMillimetres("--length", args.values["--length"], 50, 500, l, exit))) {
        return exit;
    }
    BlmOffset offset;  // as for bm-width
    return Shown(links,
                 SendCutOffset(links, state.nPrinterModel.load(), x, l, Direction(args), offset));
}

int RunStart(LinkManager& links, const ProgramState& state, const QStringList& in) {
    CommandArgs args;
    int p = 0;
    int offset = 0;
    int exit = kExitUsage;
    if (const auto error = Prepare(in, 1, args, {"--reverse"}, {"--offset-dots"})) {
        return *error;
    }
    if (!ReadMillimetres("bm-start", args.positional[0], INT_MIN, INT_MAX, p, exit)) {
        return exit;
    }
    if (args.values.contains("--offset-dots")) {
        const auto dots = ParseIntInRange(args.values["--offset-dots"], 0, 0xFFFF);
        if (!dots) {
            return Usage(QStringLiteral("--offset-dots: \"%1\" is not a dot count from 0 to 65535")
                             .arg(args.values["--offset-dots"]));
        }
        offset = *dots;
    }
    return Shown(links, SendPrintStart(links, state.nPrinterModel.load(), p, Direction(args),
                                       OffsetOf(static_cast<std::uint16_t>(offset))));
}

int RunTicket(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    int x = kIniBlmLCut.defaultValue;
    int p = kIniBlmPrtCut.defaultValue;
    int exit = kExitUsage;
    if (const auto error = Prepare(in, 1, args, {"--reverse"}, {"--cut", "--start"})) {
        return *error;
    }
    const auto ticket = ParseIntInRange(args.positional[0], 1, 3);
    if (!ticket) {
        return Usage(QStringLiteral("bm-ticket: \"%1\" is not 1, 2 or 3").arg(args.positional[0]));
    }
    if ((args.values.contains("--cut") &&
         !ReadMillimetres("--cut", args.values["--cut"], 0, 1000, x, exit)) ||
        (args.values.contains("--start") &&
         !ReadMillimetres("--start", args.values["--start"], INT_MIN, INT_MAX, p, exit))) {
        return exit;
    }
    return Shown(links, PrintBlackMarkTicket(links, *ticket, p, x, Direction(args)));
}

}  // namespace

QList<CliCommand> BlackMarkCliCommands() {
    return {
        {"blackmark", "on|off", "black mark: switch the black-mark sensor on or off", RunMode},
        {"bm-length", "MM", "black mark: maximum ticket length (mark to mark), 50..500 mm",
         RunLength},
        {"bm-width", "MM", "black mark: maximum mark width, 3..30 mm", RunWidth},
        {"bm-cut", "MM [--reverse] [--length L]",
         "black mark: cut offset from the mark, 0..1000 mm (L: maximum length for POS-76, "
         "50..500, default 300)",
         RunCut},
        {"bm-start", "MM [--reverse] [--offset-dots N]",
         "black mark: print start from the cut position (N: the offset the window remembers, "
         "0..65535, default 0)",
         RunStart},
        {"bm-ticket", "1|2|3 [--reverse] [--cut MM] [--start MM]",
         "black mark: test ticket 1 (print a ticket), 2 (feed to the next print start) or 3 "
         "(feed to the next cut); cut 0..1000, default 20; start default 20",
         RunTicket},
    };
}
