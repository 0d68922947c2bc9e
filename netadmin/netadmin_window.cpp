#include "netadmin/netadmin_window.h"

#include <QApplication>

#include "core/program_state.h"
#include "core/status_sink.h"
#include "link/link_manager.h"
#include "netadmin/address_assignment.h"
#include "netadmin/connection_test.h"
#include "netadmin/local_host_address.h"
#include "netadmin/net_monitor.h"
#include "netadmin/net_monitor_dialog.h"

namespace {

// Set IP's boxes, status line and wait cursor on the window.
class WindowView : public AddressAssignmentView {
public:
    explicit WindowView(NetAdminWindow& window) : m_window(window) {}
    void messageBox(const QString& text) override { m_window.messageBox(text); }
    void showStatusLine(const QString& text) override {
        m_window.statusLine().showStatusText(text);
    }
    void showWaitCursor() override { m_window.statusLine().showBusyCursor(); }

private:
    NetAdminWindow& m_window;
};

}  // namespace

void OnRefreshLocalIp(NetAdminWindow& window) {
    if (!window.readFields()) {
        return;
    }
    window.localIp() = LocalHostAddress();
    window.showFields();
}

void OnConnectTest(NetAdminWindow& window) {
    window.statusLine().showBusyCursor();
    if (!window.readFields()) {
        return;
    }
    const quint32 printer = window.printerIp();
    g_addrPrinter.update([&](sockaddr_in& a) { SetHostAddress(a, printer); });
    ConnectTest(window.links(), printer);
    const QString text = window.links().ownStatus();
    window.messageBox(text);
    window.statusLine().showStatusText(text);
    if (g_bMonitorIpDefault) {
        g_addrMonitor.update([&](sockaddr_in& a) { SetHostAddress(a, printer); });
    }
}

void OnSetIp(NetAdminWindow& window) {
    window.statusLine().showBusyCursor();
    if (!window.readFields()) {
        return;
    }
    window.localIp() = LocalHostAddress();
    window.showFields();
    const SetIpFields fields{window.localIp(), window.printerIp(), window.newIp()};
    if (window.links().settings().portType == PORT_NET) {
        // The monitor's address follows the printer's, as it is before the change.
        g_addrMonitor.update([&](sockaddr_in& a) { SetHostAddress(a, fields.printerIp); });
    }
    WindowView view(window);
    if (SetPrinterIp(window.links(), fields, view) == SetIpResult::AddressSet) {
        window.printerIp() = fields.newIp;
        window.showFields();
    }
}

void OnSetId(NetAdminWindow& window) {
    if (!window.readFields()) {
        return;
    }
    SendPrinterId(window.links(), window.printerIp(), window.newId());
    window.links().showStatus();
}

void OnPing(NetAdminWindow& window) {
    if (window.readFields() && !StartPing(window.printerIp())) {
        window.messageBox(
            PingUnavailableText(window.printerIp(), window.links().settings().chinese));
    }
}

void OnNetMonitor(NetAdminWindow& window) {
    CNetMonitor::Open(window.netMonitor(), [&window] { return window.printerAddressField(); });
}

void EndNetMonitor(NetMonitor& monitor) {
    monitor.StopAndJoin();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* shown = qobject_cast<CNetMonitor*>(widget); shown && shown->shows(monitor)) {
            delete shown;
        }
    }
}
