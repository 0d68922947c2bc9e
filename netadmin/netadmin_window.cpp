#include "netadmin/netadmin_window.h"

#include "app/main_window.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "netadmin/address_assignment.h"
#include "netadmin/connection_test.h"
#include "netadmin/local_host_address.h"
#include "netadmin/net_monitor.h"
#include "netadmin/net_monitor_dialog.h"

namespace {

// Set IP's boxes, status line and wait cursor on the main window.
class WindowView : public AddressAssignmentView {
public:
    explicit WindowView(CQUENLORDlg& window) : m_window(window) {}
    void messageBox(const QString& text) override { m_window.messageBox(text); }
    void showStatusLine(const QString& text) override { m_window.showStatusText(text); }
    void showWaitCursor() override { m_window.showBusyCursor(); }

private:
    CQUENLORDlg& m_window;
};

void OnRefreshLocalIp(CQUENLORDlg& window) {
    if (!window.readFields()) {
        return;
    }
    window.m_dwLocalIp = LocalHostAddress();
    window.showFields();
}

void OnConnectTest(CQUENLORDlg& window) {
    window.showBusyCursor();
    if (!window.readFields()) {
        return;
    }
    const quint32 printer = window.m_dwPrinterIp;
    g_addrPrinter.update([&](sockaddr_in& a) { SetHostAddress(a, printer); });
    ConnectTest(window.links(), printer);
    const QString text = window.links().ownStatus();
    window.messageBox(text);
    window.showStatusText(text);
    if (g_bMonitorIpDefault) {
        g_addrMonitor.update([&](sockaddr_in& a) { SetHostAddress(a, printer); });
    }
}

void OnSetIp(CQUENLORDlg& window) {
    window.showBusyCursor();
    if (!window.readFields()) {
        return;
    }
    window.m_dwLocalIp = LocalHostAddress();
    window.showFields();
    const SetIpFields fields{window.m_dwLocalIp, window.m_dwPrinterIp, window.m_dwNewIp};
    if (window.links().settings().portType == PORT_NET) {
        // The monitor's address follows the printer's, as it is before the change.
        g_addrMonitor.update([&](sockaddr_in& a) { SetHostAddress(a, fields.printerIp); });
    }
    WindowView view(window);
    if (SetPrinterIp(window.links(), fields, view) == SetIpResult::AddressSet) {
        window.m_dwPrinterIp = fields.newIp;
        window.showFields();
    }
}

void OnSetId(CQUENLORDlg& window) {
    if (!window.readFields()) {
        return;
    }
    SendPrinterId(window.links(), window.m_dwPrinterIp, window.m_dwNewId);
    window.links().showStatus();
}

void OnPing(CQUENLORDlg& window) {
    if (window.readFields()) {
        StartPing(window.m_dwPrinterIp);
    }
}

}  // namespace

void InstallNetAdminCommands(CQUENLORDlg& window) {
    window.setCommandHandler(1014, [&window] { OnRefreshLocalIp(window); });
    window.setCommandHandler(1015, [&window] { OnConnectTest(window); });
    window.setCommandHandler(1016, [&window] { OnSetIp(window); });
    window.setCommandHandler(1017, [&window] { OnSetId(window); });
    window.setCommandHandler(1018, [&window] { OnPing(window); });
    window.setCommandHandler(1067, [&window] {
        CNetMonitor::Open(ProgramNetMonitor(), [&window] { return window.printerAddressField(); });
    });
}

void EndNetMonitor() {
    ProgramNetMonitor().StopAndJoin();
}
