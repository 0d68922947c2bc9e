#include "netadmin/address_assignment.h"

#include "core/dotted_quad.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "link/settings_command.h"
#include "link/tcp_connection.h"
#include "netadmin/address_checks.h"
#include "netadmin/net_adapter_config.h"
#include "netadmin/net_admin_messages.h"

using namespace net_admin_messages;

namespace {

constexpr std::uint8_t kSetIpFunction = 0x22;
constexpr std::uint8_t kSetIdFunction = 0x33;
constexpr std::uint8_t kKeywordFunction = 0x91;

constexpr std::uint8_t kGatewayMetric = 1;

std::uint8_t Octet(std::uint32_t address, int index) {
    return static_cast<std::uint8_t>(address >> (24 - 8 * index));
}

// The status text in the manager's language, kept as its status.
QString SetText(LinkManager& links, const Message& message) {
    const QString text = Text(message, links.chinese());
    links.setStatus(text);
    return text;
}

// Sends bytes on a connection of its own to the printer's configuration port: 1 sent, 0 send
// failed, -1 no connection. The connection is closed again in every case.
int SendToConfigPort(LinkManager& links, std::uint32_t printerIp, const Bytes& bytes,
                     const CancelSignal* cancel) {
    const sockaddr_in address = MakeSocketAddress(kConfigPort, printerIp);
    TcpConnection connection(cancel);
    if (!connection.connected(address, links.settings().netTimeout)) {
        return -1;
    }
    return connection.send(bytes) ? 1 : 0;
}

// Refuses an address no printer can have, in a box and the status line.
void Refuse(LinkManager& links, AddressAssignmentView& view, const Message& message,
            std::uint32_t address) {
    const QString text = Text(message, links.chinese()).arg(DottedQuad(address));
    links.setStatus(text);
    view.showStatusLine(text);
    view.messageBox(text);
}

}  // namespace

Bytes SetIpNetworkCommand(std::uint32_t newIp) {
    return SettingsCommand(kSetIpFunction,
                           {Octet(newIp, 0), Octet(newIp, 1), Octet(newIp, 2), Octet(newIp, 3)});
}

Bytes SetIdNetworkCommand(std::uint32_t newId) {
    return SettingsCommand(
        kSetIdFunction, {Octet(newId, 0), Octet(newId, 1), Octet(newId, 2), Octet(newId, 3), 0x00});
}

Bytes SetIpKeywordCommand(std::uint32_t newIp) {
    return SettingsCommand(kKeywordFunction, {0x00, 'I', 'P', Octet(newIp, 0), Octet(newIp, 1),
                                              Octet(newIp, 2), Octet(newIp, 3)});
}

Bytes SetIdKeywordCommand(std::uint32_t newId) {
    return SettingsCommand(kKeywordFunction,
                           {0x00, 'I', 'D', 0x00, 'w', Octet(newId, 0), Octet(newId, 1),
                            Octet(newId, 2), Octet(newId, 3), 0x00});
}

SetIpResult SetPrinterIp(LinkManager& links, const SetIpFields& fields, AddressAssignmentView& view,
                         const SetIpWaits& waits) {
    // Checked before the adapter or the printer is touched: the temporary address would land
    // on a real adapter for a network no printer is in.
    if (!IsPrinterAddress(fields.newIp)) {
        Refuse(links, view, kNewAddressUnusable, fields.newIp);
        return SetIpResult::Refused;
    }
    if (links.settings().portType == PORT_NET && !IsPrinterAddress(fields.printerIp)) {
        Refuse(links, view, kPrinterAddressUnusable, fields.printerIp);
        return SetIpResult::Refused;
    }
    view.showWaitCursor();
    if (links.settings().portType != PORT_NET) {
        return links.SendToPrinter(SetIpKeywordCommand(fields.newIp)) ? SetIpResult::KeywordSent
                                                                      : SetIpResult::KeywordFailed;
    }
    const Bytes command = SetIpNetworkCommand(fields.newIp);

    // Lives until the end of the operation: its destructor removes whatever it added, should a
    // step below fail or the restore itself fall short.
    CNetAdapterConfig adapter;
    const bool otherNetwork = (fields.localIp >> 8) != (fields.printerIp >> 8);
    if (otherNetwork) {
        if (!adapter.ReadCurrentConfig()) {
            QString text = SetText(links, kLocalSettings);
            if (adapter.lacksRights()) {
                text += Text(kNeedsRights, links.chinese());
                links.setStatus(text);
            }
            view.showStatusLine(text);
            view.messageBox(text);
            adapter.Close();
            return SetIpResult::NoLocalAdapter;
        }
        adapter.AddPrinterPath(fields.printerIp);
        if (!SleepUnlessCancelled(waits.settle, waits.cancel)) {
            adapter.Close();
            return SetIpResult::Cancelled;
        }
    }

    SetIpResult result = SetIpResult::NotSet;
    const int sent = SendToConfigPort(links, fields.printerIp, command, waits.cancel);
    if (sent < 0) {
        view.messageBox(SetText(links, kConnectionFailed));
    }
    if (sent >= 0 || !otherNetwork) {
        // Without a connection the send fails as well: the second message follows.
        const QString text = SetText(links, sent > 0 ? kAddressSet : kAddressNotSet);
        result = sent > 0 ? SetIpResult::AddressSet : SetIpResult::NotSet;
        view.messageBox(text);
        view.showStatusLine(text);
    }
    if (otherNetwork) {
        SleepUnlessCancelled(waits.beforeRestore, waits.cancel);
        view.showWaitCursor();
        if (adapter.dhcpEnabled()) {
            adapter.EnableDhcp();
        } else {
            adapter.SetStaticAddress(adapter.address(), adapter.mask());
            if (!adapter.gateway().isEmpty()) {
                adapter.SetGateway(adapter.gateway(), kGatewayMetric);
            }
        }
        adapter.Close();
    }
    return result;
}

int SendPrinterId(LinkManager& links, std::uint32_t printerIp, std::uint32_t newId,
                  const CancelSignal* cancel) {
    if (links.settings().portType != PORT_NET) {
        links.SendToPrinter(SetIdKeywordCommand(newId));
        return 1;
    }
    const int sent = SendToConfigPort(links, printerIp, SetIdNetworkCommand(newId), cancel);
    SetText(links, sent < 0 ? kIdConnection : sent == 0 ? kIdSendFailed : kIdSent);
    return sent > 0 ? 1 : 0;
}
