// status: the printer's state over the selected link, once or on every poll.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <thread>

#include "cli_args.h"
#include "cli_commands.h"
#include "cli_console.h"
#include "cli_lamp_words.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "netadmin/reading_lamps.h"
#include "netadmin/status_poll.h"

namespace {

constexpr auto kWatchPeriod = std::chrono::milliseconds(500);

const char* const kPortWords[] = {"lpt", "com", "usb", "net"};

// One poll: on the network the configuration port's status beside the print port's answers.
struct StatusReport {
    int portType = PORT_NET;
    std::optional<StatusPoll> configPoll;  // network only
    StatusReading reading;

    LampStates lamps() const { return configPoll ? configPoll->lamps() : LampsForReading(reading); }
    // Whether the printer answered: the configuration port on the network, the link elsewhere.
    bool answered() const {
        return configPoll ? configPoll->status.has_value() : reading.answered();
    }
};

StatusReport Poll(LinkManager& links, const ProgramState& state) {
    StatusReport report;
    const LinkSettings settings = links.settings();
    report.portType = settings.portType;
    if (settings.portType == PORT_NET) {
        // The status port follows the printer address of this run (each printer's own in a
        // batch) unless --monitor-ip named another.
        const std::uint32_t printer = state.bMonitorIpDefault
                                          ? settings.printerAddress
                                          : HostAddress(state.addrMonitor.get());
        report.configPoll = PollPrinterStatus(printer);
    }
    report.reading = links.readStatus();
    return report;
}

QString Hex(std::uint32_t value, int digits) {
    return QStringLiteral("0x%1").arg(value, digits, 16, QLatin1Char('0'));
}

QString RealTimeWords(const StatusReading& reading) {
    QStringList words;
    for (const auto& answer : reading.realTime) {
        words << (answer ? Hex(*answer, 2) : QStringLiteral("-"));
    }
    return words.join(QLatin1Char(' '));
}

QStringList TextLines(const StatusReport& report, const QString& linkStatus) {
    QStringList lines;
    const StatusReading& reading = report.reading;
    if (report.configPoll) {
        lines << Hex(report.configPoll->status.value_or(0), 8);
    } else if (!reading.opened) {
        lines << linkStatus;
    } else if (!reading.answered()) {
        lines << QStringLiteral("no answer");
    } else {
        if (reading.realTime[0]) {
            lines << QStringLiteral("real-time ") + RealTimeWords(reading);
        }
        if (reading.lines) {
            lines << QStringLiteral("lines ") + Hex(*reading.lines, 2);
        }
    }
    const LampStates lamps = report.lamps();
    for (int n = 0; n < kLampCount; ++n) {
        lines << LampLabel(n) + QLatin1Char(' ') + ColourWord(lamps[n]);
    }
    if (report.configPoll) {
        lines << QStringLiteral("real-time ") +
                     (reading.answered() ? RealTimeWords(reading) : QStringLiteral("no answer"));
    }
    return lines;
}

QJsonValue HexOrNull(const std::optional<std::uint8_t>& value) {
    return value ? QJsonValue(Hex(*value, 2)) : QJsonValue();
}

QString JsonLine(const StatusReport& report, const QString& linkStatus) {
    const StatusReading& reading = report.reading;
    QJsonArray realTime;
    for (const auto& answer : reading.realTime) {
        realTime.append(HexOrNull(answer));
    }
    QJsonObject lamps;
    const LampStates states = report.lamps();
    for (int n = 0; n < kLampCount; ++n) {
        lamps.insert(LampLabel(n), ColourWord(states[n]));
    }
    QJsonObject object{
        {"port", QString::fromLatin1(kPortWords[report.portType])},
        {"answered", report.answered()},
        {"opened", reading.opened},
        {"realtime", realTime},
        {"lines", HexOrNull(reading.lines)},
        {"lamps", lamps},
    };
    if (report.configPoll) {
        object.insert("connected", report.configPoll->connected);
        object.insert("status", report.configPoll->status
                                    ? QJsonValue(Hex(*report.configPoll->status, 8))
                                    : QJsonValue());
    }
    if (!reading.opened) {
        object.insert("link", linkStatus);
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void Print(const QStringList& lines) {
    CliConsole console;
    for (const QString& line : lines) {
        console.showStatusText(line);
    }
}

int RunStatus(LinkManager& links, const ProgramState& state, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 0, args, {"--watch", "--json"})) {
        return *exit;
    }
    const bool json = args.flags.contains("--json");
    const auto show = [&](const StatusReport& report) {
        const QString linkStatus = links.ownStatus();
        Print(json ? QStringList{JsonLine(report, linkStatus)} : TextLines(report, linkStatus));
    };
    if (!args.flags.contains("--watch")) {
        const StatusReport report = Poll(links, state);
        show(report);
        return Result(report.answered());
    }
    // Text: each change of lamps or answers; JSON: every poll.
    QStringList last;
    for (;;) {
        const StatusReport report = Poll(links, state);
        const QStringList lines = TextLines(report, links.ownStatus());
        if (json || lines != last) {
            show(report);
            last = lines;
        }
        std::this_thread::sleep_for(kWatchPeriod);
    }
}

}  // namespace

QList<CliCommand> StatusCliCommands() {
    return {
        {"status", "[--watch] [--json]",
         "the printer's status over the selected link: one poll, or keep polling", RunStatus},
    };
}
