// The commands of the network administration (address assignment, connection test, status).
#include <QHash>
#include <thread>

#include "cli_args.h"
#include "cli_commands.h"
#include "cli_console.h"
#include "core/dotted_quad.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "netadmin/address_assignment.h"
#include "netadmin/connection_test.h"
#include "netadmin/local_host_address.h"
#include "netadmin/net_monitor.h"
#include "netadmin/net_monitor_texts.h"
#include "netadmin/status_poll.h"

namespace {

// Set IP's boxes and status line as lines; a status line repeating the box just printed is
// not printed twice.
class ConsoleView : public AddressAssignmentView {
public:
    void messageBox(const QString& text) override { print(text); }
    void showStatusLine(const QString& text) override {
        if (text != m_last) {
            print(text);
        }
    }

private:
    void print(const QString& text) {
        CliConsole().showStatusText(text);
        m_last = text;
    }
    QString m_last;
};

std::optional<std::uint32_t> AddressArgument(const QString& text, const char* what) {
    const auto address = ParseDottedQuad(text);
    if (!address) {
        Usage(QStringLiteral("%1: \"%2\" is not an address A.B.C.D").arg(what, text));
    }
    return address;
}

int RunSetIp(LinkManager& links, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 1, args)) {
        return *exit;
    }
    const auto newIp = AddressArgument(args.positional[0], "set-ip");
    if (!newIp) {
        return kExitUsage;
    }
    ConsoleView view;
    const SetIpFields fields{LocalHostAddress(), links.settings().printerAddress, *newIp};
    const SetIpResult result = SetPrinterIp(links, fields, view);
    if (result == SetIpResult::KeywordSent || result == SetIpResult::KeywordFailed) {
        links.showStatus();
    }
    return Result(result == SetIpResult::AddressSet || result == SetIpResult::KeywordSent);
}

int RunSetId(LinkManager& links, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 1, args)) {
        return *exit;
    }
    const auto id = AddressArgument(args.positional[0], "set-id");
    if (!id) {
        return kExitUsage;
    }
    const int sent = SendPrinterId(links, links.settings().printerAddress, *id);
    links.showStatus();
    return Result(sent != 0);
}

int RunConnectTest(LinkManager& links, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 0, args)) {
        return *exit;
    }
    const bool ok = ConnectTest(links, links.settings().printerAddress);
    links.showStatus();
    return Result(ok);
}

// The status value, then each lamp by its English label and colour.
void PrintLamps(std::uint32_t status, const LampStates& lamps) {
    CliConsole console;
    console.showStatusText(QStringLiteral("0x%1").arg(status, 8, 16, QLatin1Char('0')));
    for (int n = 0; n < kLampCount; ++n) {
        const Lamp lamp = lamps[n];
        console.showStatusText(
            QStringLiteral("%1 %2").arg(QString::fromUtf8(net_monitor_texts::kControlTexts[n].en),
                                        lamp == Lamp::Red     ? QStringLiteral("red")
                                        : lamp == Lamp::Green ? QStringLiteral("green")
                                                              : QStringLiteral("black")));
    }
}

// Prints the lamps each time they change, until the program is ended.
class WatchPrinter : public LampSink {
public:
    explicit WatchPrinter(NetMonitor& monitor) : m_monitor(monitor) {}
    void showLamps(const LampStates& lamps) override {
        if (lamps != m_last) {
            m_last = lamps;
            PrintLamps(m_monitor.printerStatus(), lamps);
        }
    }

private:
    NetMonitor& m_monitor;
    LampStates m_last{};
};

int RunStatus(LinkManager& links, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 0, args, {"--watch"})) {
        return *exit;
    }
    // The status port follows the printer address of this run (each printer's own in a batch)
    // unless --monitor-ip named another.
    const std::uint32_t printer =
        g_bMonitorIpDefault ? links.settings().printerAddress : HostAddress(g_addrMonitor.get());
    if (args.flags.contains("--watch")) {
        CliConsole console;
        NetMonitor monitor(nullptr, &console);
        WatchPrinter watch(monitor);
        monitor.setLampSink(&watch);
        monitor.Start(printer);
        for (;;) {
            std::this_thread::sleep_for(std::chrono::hours(1));
        }
    }
    const StatusPoll poll = PollPrinterStatus(printer);
    PrintLamps(poll.status.value_or(0), poll.lamps());
    return Result(poll.status.has_value());
}

}  // namespace

QList<CliCommand> NetworkAdminCliCommands() {
    return {
        {"set-ip", "NEW", "Set IP: gives the printer the address NEW", RunSetIp},
        {"set-id", "A.B.C.D", "Set ID: gives the printer the identifier bytes", RunSetId},
        {"connect-test", "", "Connect: tries a connection to the print port", RunConnectTest},
        {"status", "[--watch]", "network status monitor: one poll, or keep polling", RunStatus},
    };
}
