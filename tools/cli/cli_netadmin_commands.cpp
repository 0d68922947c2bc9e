// The commands of the network administration (address assignment, connection test).
#include <QHash>

#include "cli_args.h"
#include "cli_commands.h"
#include "cli_console.h"
#include "core/dotted_quad.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "netadmin/address_assignment.h"
#include "netadmin/connection_test.h"
#include "netadmin/local_host_address.h"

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

int RunSetIp(LinkManager& links, const ProgramState&, const QStringList& in) {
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

int RunSetId(LinkManager& links, const ProgramState&, const QStringList& in) {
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

int RunConnectTest(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 0, args)) {
        return *exit;
    }
    const bool ok = ConnectTest(links, links.settings().printerAddress);
    links.showStatus();
    return Result(ok);
}

}  // namespace

QList<CliCommand> NetworkAdminCliCommands() {
    return {
        {"set-ip", "NEW", "Set IP: gives the printer the address NEW", RunSetIp},
        {"set-id", "A.B.C.D", "Set ID: gives the printer the identifier bytes", RunSetId},
        {"connect-test", "", "Connect: tries a connection to the print port", RunConnectTest},
    };
}
