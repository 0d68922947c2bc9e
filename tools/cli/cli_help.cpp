#include "cli_help.h"

#include "cli_commands.h"

namespace {

const char* const kLinkOptionsHelp =
    "Link options (defaults from Printer.ini beside the executable, or for an installed program\n"
    "in ~/.config/tarnwick; the file is never written):\n"
    "  --ini PATH                 read another settings file\n"
    "  --port lpt|com|usb|net     the link\n"
    "  --lpt NAME                 parallel port (LPT1, or a device path)\n"
    "  --com NAME                 serial port (COM1, or a device path such as /dev/ttyUSB0)\n"
    "  --baud RATE                serial speed in bit/s\n"
    "  --data-bits 4..8           serial data bits\n"
    "  --parity none|odd|even|mark|space\n"
    "  --stop-bits 1|1.5|2\n"
    "  --ip A.B.C.D               the printer's address (repeat it for several printers)\n"
    "  --monitor-ip A.B.C.D       configuration/status port address (follows --ip)\n"
    "  --timeout SECONDS          TCP connect time-out per attempt, 1..30\n"
    "  --model 58|76|80           printer model\n"
    "  --lang en|zh               language of the printed messages\n"
    "  --ip-list FILE             several printers: one address a line, # comments\n"
    "  --ip-range A.B.C.D-E       several printers: A.B.C.D up to A.B.C.E\n"
    "  --jobs N                   printers served at once in a batch, 1..1024 (16)\n";

const char* const kManyPrintersHelp =
    "Many printers: with --ip repeated, --ip-list or --ip-range (network link only) each printer\n"
    "gets exactly the bytes a single run would send it, on its own connection, --jobs at a time.\n"
    "One line per printer, in the order given (\"ADDRESS ok: TEXT\" or \"ADDRESS failed: TEXT\",\n"
    "TEXT being the single run's lines joined by \"; \"), then \"N printers: S succeeded, F\n"
    "failed\"; exit status 0 only when every printer succeeded. A printer named twice is served\n"
    "once. set-ip, net-ip, net-all and net-everything refuse several printers (they would give\n"
    "all of them one address); ports, discover, driver-test, qr-preview and status --watch do\n"
    "not run against several printers.\n";

const char* const kDiscoverHelp =
    "discover connects to the print port 9100 of every address of the given subnet (/16 to /32)\n"
    "or, without --subnet, of the subnets of the up, non-loopback interfaces (each /24 or\n"
    "narrower), 256 connects at once, each waiting --timeout milliseconds (default: the link's\n"
    "connect time-out). For each printer that answers it asks the status on the configuration\n"
    "port (1B 76 00) and the real-time status on the print port (10 04 01), and prints a line:\n"
    "  ADDRESS  ports 9100[,4000]  status 0xSSSSSSSS|-  real-time 0xRR|-  lamps: WORDS\n"
    "then the count of printers found. --json prints one object a line instead:\n"
    "  {\"address\",\"ports\":[..],\"status\":\"0x..\"|null,\"realtime\":\"0x..\"|null,\n"
    "   \"lamps\":{LABEL: \"red\"|\"green\"|\"black\"}}\n"
    "After the word discover, --timeout is discover's own (milliseconds, 1..30000); before it,\n"
    "the link option (seconds). Exit status 0 also when no printer answers.\n\n";

const char* const kResultsHelp =
    "Results: status texts on standard output, one line per message.\n"
    "Exit status 0 when every send succeeded, 1 when the printer or the link failed,\n"
    "2 for a usage error (nothing is sent then).\n"
    "--json (any command but ports): one JSON object a line on standard output instead, with\n"
    "the same facts (for most commands {\"command\",\"arguments\",\"port\",\"printer\",\"ok\",\n"
    "\"exit\",\"status\",\"messages\",\"errors\"}); man tarnwick-cli describes every shape.\n";

}  // namespace

QString GeneralHelp() {
    QString text = QStringLiteral("Usage: tarnwick-cli [LINK OPTIONS] COMMAND [ARGUMENTS]\n\n");
    text += QString::fromUtf8(kLinkOptionsHelp);
    text += QStringLiteral("\nCommands:\n");
    for (const CliCommand& command : CliCommands()) {
        const QString usage = QStringLiteral("%1 %2").arg(QLatin1String(command.name),
                                                          QLatin1String(command.synopsis));
        text += QStringLiteral("  %1  %2\n")
                    .arg(usage.trimmed().leftJustified(34), QLatin1String(command.summary));
    }
    text += QStringLiteral("\n") + QString::fromUtf8(kResultsHelp);
    text += QStringLiteral("\n") + QString::fromUtf8(kManyPrintersHelp);
    text += QStringLiteral("\n'tarnwick-cli COMMAND --help' describes one command.\n");
    return text;
}

QString CommandHelp(const QString& name) {
    const CliCommand* command = FindCliCommand(name);
    if (!command) {
        return GeneralHelp();
    }
    const bool discover = name == QLatin1String("discover");
    return QStringLiteral("Usage: tarnwick-cli [LINK OPTIONS] %1 %2\n\n%3\n\n%4\n%5\n%6")
        .arg(QLatin1String(command->name), QLatin1String(command->synopsis),
             QLatin1String(command->summary),
             QString::fromUtf8(discover ? kDiscoverHelp : "") + QString::fromUtf8(kLinkOptionsHelp),
             QString::fromUtf8(kResultsHelp), QString::fromUtf8(discover ? "" : kManyPrintersHelp));
}
