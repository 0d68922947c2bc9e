// libFuzzer target: tarnwick-cli's command line. An argument vector (the input split on NUL
// bytes) is parsed as the tool parses it, then the printers of a batch and the command's own
// arguments as the commands take them apart. Nothing is run, read or sent.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_check.h"

#include "core/dotted_quad.h"
#include "core/settings_keys.h"
#include "tools/cli/cli_args.h"
#include "tools/cli/cli_console.h"
#include "tools/cli/cli_options.h"
#include "tools/cli/cli_printer_list.h"

namespace {

void CheckRange(const std::optional<int>& value, int low, int high) {
    FUZZ_CHECK(!value || (*value >= low && *value <= high));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Usage errors are kept, not printed.
    ConsoleCapture capture;
    QStringList args;
    for (const QByteArray& piece :
         QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
             .split('\0')) {
        args << QString::fromLocal8Bit(piece);
    }
    if (args.size() > 64) {
        return 0;  // longer lines add nothing the parser has not seen
    }

    CommandLine line;
    const std::optional<QString> error = ParseCommandLine(args, line);
    if (error) {
        FUZZ_CHECK(!error->isEmpty());
    } else {
        FUZZ_CHECK(line.help || !line.command.isEmpty());
        FUZZ_CHECK(!line.command.startsWith(QStringLiteral("--")));
        FUZZ_CHECK(line.arguments.size() < args.size());
        const LinkOptions& link = line.link;
        CheckRange(link.baudRate, kIniBaudRate.low, kIniBaudRate.high);
        CheckRange(link.dataBits, 4, 8);
        CheckRange(link.parity, 0, 4);
        CheckRange(link.stopBits, 0, 2);
        CheckRange(link.timeoutSeconds, 1, 30);
        CheckRange(link.jobs, 1, 1024);

        // The printers of a batch, without the list files (nothing is read from disk): each
        // once, every --ip among them, a range only within its last byte.
        LinkOptions noFiles = link;
        noFiles.printerSources.removeIf(
            [](const auto& source) { return source.first == QLatin1String("--ip-list"); });
        std::vector<std::uint32_t> printers;
        if (!BatchPrinters(noFiles, printers)) {
            FUZZ_CHECK(!printers.empty() && static_cast<qsizetype>(printers.size()) <=
                                                256 * noFiles.printerSources.size());
            FUZZ_CHECK(QSet<std::uint32_t>(printers.begin(), printers.end()).size() ==
                       static_cast<qsizetype>(printers.size()));
            for (const auto& [option, value] : noFiles.printerSources) {
                if (option == QLatin1String("--ip")) {
                    const std::uint32_t address = *ParseDottedQuad(value);
                    FUZZ_CHECK(std::find(printers.begin(), printers.end(), address) !=
                               printers.end());
                }
            }
        }
    }

    // The command's own arguments, with the flags and valued options commands use.
    CommandArgs commandArgs;
    const auto split =
        SplitArgs(line.arguments, {QStringLiteral("--no-cut"), QStringLiteral("--all")},
                  {QStringLiteral("--timeout"), QStringLiteral("--file")}, commandArgs);
    if (!split) {
        FUZZ_CHECK(commandArgs.positional.size() + commandArgs.flags.size() <=
                   line.arguments.size());
    }
    CommandArgs prepared;
    const auto status = Prepare(line.arguments, 1, prepared);
    FUZZ_CHECK(!status || *status == 2);
    FUZZ_CHECK(capture.lines.isEmpty());

    // Numbers: within the range or refused, and the value the text says.
    for (const QString& arg : args) {
        const std::optional<int> n = ParseIntInRange(arg, -1000, 4000000);
        if (n) {
            FUZZ_CHECK(*n >= -1000 && *n <= 4000000 && arg.toInt() == *n);
        }
    }
    return 0;
}
