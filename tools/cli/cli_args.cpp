#include "cli_args.h"

#include "cli_commands.h"
#include "cli_console.h"
#include "link/link_manager.h"

std::optional<QString> SplitArgs(const QStringList& in, const QStringList& flagNames,
                                 const QStringList& valueNames, CommandArgs& out) {
    for (int i = 0; i < in.size(); ++i) {
        const QString& arg = in[i];
        if (flagNames.contains(arg)) {
            out.flags.insert(arg);
        } else if (valueNames.contains(arg)) {
            if (i + 1 >= in.size()) {
                return QStringLiteral("%1 needs a value").arg(arg);
            }
            out.values.insert(arg, in[++i]);
        } else if (arg.startsWith(QStringLiteral("--")) && arg.size() > 2) {
            return QStringLiteral("unknown option %1").arg(arg);
        } else {
            out.positional << arg;
        }
    }
    return std::nullopt;
}

int Usage(const QString& text) {
    PrintUsageError(text);
    return kExitUsage;
}

// Parses the arguments and checks the count of positional values.
std::optional<int> Prepare(const QStringList& in, int positionalCount, CommandArgs& args,
                           const QStringList& flags, const QStringList& values) {
    if (const auto error = SplitArgs(in, flags, values, args)) {
        return Usage(*error);
    }
    if (args.positional.size() != positionalCount) {
        return Usage(QStringLiteral("expected %1 argument(s), got %2")
                         .arg(positionalCount)
                         .arg(args.positional.size()));
    }
    return std::nullopt;
}

int Result(bool ok) {
    return ok ? kExitOk : kExitPrinterFailed;
}

void Say(LinkManager& links, const QString& text) {
    links.setStatus(text);
    links.showStatus();
}
