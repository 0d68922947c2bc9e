#include "netadmin/connection_diagnosis.h"

#include "core/program_state.h"
#include "link/link_manager.h"
#include "link/port_names.h"
#include "link/usb_printer.h"
#include "netadmin/device_checks.h"
#include "netadmin/diagnosis_messages.h"
#include "netadmin/net_monitor_texts.h"
#include "netadmin/network_checks.h"
#include "netadmin/reading_lamps.h"
#include "netadmin/serial_speed_scan.h"
#include "netadmin/status_poll.h"

using namespace diagnosis_messages;

namespace {

QString Hex(std::uint32_t value, int digits) {
    return QStringLiteral("0x%1").arg(value, digits, 16, QLatin1Char('0'));
}

// The answers and the lamps that are red, in the chosen language.
QString AnswerWords(const StatusReading& reading, const LampStates& lamps, bool chinese) {
    QStringList words;
    for (const auto& answer : reading.realTime) {
        if (answer) {
            words << Hex(*answer, 2);
        }
    }
    if (reading.lines) {
        words << Hex(*reading.lines, 2);
    }
    QStringList red;
    for (int n = 0; n < kLampCount; ++n) {
        // The drawer lamp is red while the drawer is closed: no fault.
        if (lamps[n] == Lamp::Red && n != kLampCashDrawer) {
            const auto& label = net_monitor_texts::kControlTexts[n];
            red << QString::fromUtf8(chinese ? label.zh : label.en);
        }
    }
    QString text = Text(kAnswered, chinese).arg(words.join(QLatin1Char(' ')));
    if (!red.isEmpty()) {
        text += QStringLiteral("; ") + red.join(QStringLiteral(", "));
    }
    return text;
}

// The status over the link; true when the printer answered.
bool CheckStatusAnswer(LinkManager& links, bool chinese, const QString& silentFix,
                       DiagnosisLines& lines) {
    const StatusReading reading = links.readStatus();
    const QString what = Text(kStatusAnswer, chinese);
    if (!reading.opened) {
        lines.push_back({what, Text(kLinkNotOpened, chinese), silentFix, true});
    } else if (!reading.answered()) {
        lines.push_back({what, Text(kNoAnswer, chinese), silentFix, true});
    } else {
        const LampStates lamps = LampsForReading(reading);
        lines.push_back({what, AnswerWords(reading, lamps, chinese), {}, false});
    }
    return reading.answered();
}

bool DiagnoseDevice(const QString& path, const QString& queueMatch, bool chinese,
                    DiagnosisLines& lines) {
    if (!CheckDeviceNode(path, chinese, lines)) {
        return false;
    }
    const bool opens = CheckPermission(path, chinese, lines);
    CheckHolders(path, chinese, lines);
    CheckCupsQueues(queueMatch, chinese, lines);
    return opens;
}

bool DiagnoseSerial(LinkManager& links, const LinkSettings& settings, const CancelSignal* stop,
                    DiagnosisLines& lines) {
    const bool chinese = settings.chinese;
    const QString path = SerialDevicePath(settings.comName);
    if (path.isEmpty()) {
        lines.push_back({Text(kDeviceNode, chinese),
                         Text(kNoDevicePath, chinese).arg(settings.comName),
                         Text(kFixMissing, chinese), true});
        return false;
    }
    if (!DiagnoseDevice(path, path, chinese, lines)) {
        return false;
    }
    // The scan opens the port itself at each speed: the link lets go of it first.
    links.CloseAllLinks();
    const auto speed = FindAnsweringSpeed(path, settings.baudRate, settings.framing, stop);
    const QString what = Text(kSerialSpeed, chinese);
    if (!speed) {
        QStringList speeds;
        for (const int s : kScannedSpeeds) {
            speeds << QString::number(s);
        }
        lines.push_back({what, Text(kSilentAllSpeeds, chinese).arg(speeds.join(QLatin1Char('/'))),
                         Text(kFixSilentSerial, chinese), true});
        return false;
    }
    if (*speed != settings.baudRate) {
        lines.push_back({what, Text(kAnswersElsewhere, chinese).arg(*speed).arg(settings.baudRate),
                         Text(kFixSpeed, chinese).arg(*speed), true});
        return false;
    }
    const SerialFraming& f = settings.framing;
    const QString framing = QStringLiteral("%1%2%3")
                                .arg(f.byteSize)
                                .arg(QStringLiteral("NOEMS").at(f.parity))
                                .arg(f.stopBits == 0   ? QStringLiteral("1")
                                     : f.stopBits == 1 ? QStringLiteral("1.5")
                                                       : QStringLiteral("2"));
    lines.push_back({what, Text(kAnswersAt, chinese).arg(*speed).arg(framing), {}, false});
    return CheckStatusAnswer(links, chinese, Text(kFixSilentSerial, chinese), lines);
}

bool DiagnoseNetwork(LinkManager& links, const LinkSettings& settings, const CancelSignal* stop,
                     DiagnosisLines& lines) {
    const bool chinese = settings.chinese;
    const std::uint32_t printer = settings.printerAddress;
    bool inSubnet = false;
    if (!CheckRoute(printer, chinese, lines, &inSubnet)) {
        return false;
    }
    const int timeoutMs =
        static_cast<int>(settings.netTimeout.tv_sec * 1000 + settings.netTimeout.tv_usec / 1000);
    const bool printPort = CheckPort(printer, kPrintPort, timeoutMs, chinese, lines, stop);
    const bool configPort = CheckPort(printer, kConfigPort, timeoutMs, chinese, lines, stop);
    if (inSubnet) {
        CheckArp(printer, chinese, lines);  // beyond a router the printer has no ARP entry here
    }
    if (configPort) {
        const StatusPoll poll = PollPrinterStatus(printer, stop);
        const QString what = Text(kStatusAnswer, chinese) + QStringLiteral(" (4000)");
        if (poll.status) {
            lines.push_back({what, Text(kAnswered, chinese).arg(Hex(*poll.status, 8)), {}, false});
        } else {
            lines.push_back({what, Text(kNoAnswer, chinese), Text(kFixSilent, chinese), true});
        }
    }
    if (printPort && !Cancelled(stop)) {
        CheckStatusAnswer(links, chinese, Text(kFixSilent, chinese), lines);
    }
    return printPort;
}

}  // namespace

QString DiagnosisText(const DiagnosisLine& line, bool chinese) {
    QString text = line.what + QStringLiteral(": ") + line.finding;
    if (!line.fix.isEmpty()) {
        text += QStringLiteral(". ") + Text(kFixLabel, chinese) + line.fix;
    }
    return text;
}

Diagnosis DiagnoseConnection(LinkManager& links, const CancelSignal* stop) {
    const LinkSettings settings = links.settings();
    const bool chinese = settings.chinese;
    Diagnosis result;
    DiagnosisLines& lines = result.lines;
    switch (settings.portType) {
        case PORT_COM:
            result.reachable = DiagnoseSerial(links, settings, stop, lines);
            break;
        case PORT_LPT: {
            const QString path = ParallelDevicePath(settings.lptName);
            result.reachable = DiagnoseDevice(path, path, chinese, lines) &&
                               CheckStatusAnswer(links, chinese, Text(kFixSilent, chinese), lines);
            break;
        }
        case PORT_USB: {
            const QStringList nodes = KnownUsbPrinterNodes();
            const QString node = nodes.value(0, QStringLiteral("/dev/bus/usb"));
            CheckShippedRule(chinese, lines);
            CheckUsblp(chinese, lines);
            result.reachable = !nodes.isEmpty() &&
                               DiagnoseDevice(node, QStringLiteral("usb"), chinese, lines) &&
                               CheckStatusAnswer(links, chinese, Text(kFixSilent, chinese), lines);
            if (nodes.isEmpty()) {
                lines.push_back({Text(kDeviceNode, chinese),
                                 Text(kMissing, chinese).arg(QStringLiteral("USB")),
                                 Text(kFixMissing, chinese), true});
            }
            break;
        }
        default:
            result.reachable = DiagnoseNetwork(links, settings, stop, lines);
            break;
    }
    lines.push_back({Text(kReachable, chinese),
                     Text(result.reachable ? kReachableYes : kReachableNo, chinese),
                     {},
                     !result.reachable});
    return result;
}
