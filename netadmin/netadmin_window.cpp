#include "netadmin/netadmin_window.h"

#include <QApplication>

#include "core/program_state.h"
#include "core/status_sink.h"
#include "link/link_manager.h"
#include "netadmin/address_assignment.h"
#include "netadmin/address_assignment_run.h"
#include "netadmin/connection_test.h"
#include "netadmin/local_host_address.h"
#include "netadmin/net_monitor.h"
#include "netadmin/net_monitor_dialog.h"

namespace {

AddressAssigner& Assigner() {
    static AddressAssigner assigner;
    return assigner;
}

}  // namespace

NetAdminWindow::NetAdminWindow() : m_run(std::make_unique<AddressAssignmentRun>(*this)) {}

NetAdminWindow::~NetAdminWindow() {
    endAssignment();
}

bool NetAdminWindow::assigning() const {
    return m_run->running();
}

void NetAdminWindow::endAssignment() {
    m_run->end();
}

void UseAddressAssigner(AddressAssigner assigner) {
    Assigner() = std::move(assigner);
}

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
    window.state().addrPrinter.update([&](sockaddr_in& a) { SetHostAddress(a, printer); });
    window.waitForPrinter([&] { ConnectTest(window.links(), printer); });
    const QString text = window.links().ownStatus();
    window.messageBox(text);
    window.statusLine().showStatusText(text);
    if (window.state().bMonitorIpDefault) {
        window.state().addrMonitor.update([&](sockaddr_in& a) { SetHostAddress(a, printer); });
    }
}

void OnSetIp(NetAdminWindow& window) {
    if (window.assigning()) {
        return;
    }
    window.statusLine().showBusyCursor();
    if (!window.readFields()) {
        return;
    }
    window.localIp() = LocalHostAddress();
    window.showFields();
    const SetIpFields fields{window.localIp(), window.printerIp(), window.newIp()};
    if (window.links().settings().portType == PORT_NET) {
        // The monitor's address follows the printer's, as it is before the change.
        window.state().addrMonitor.update(
            [&](sockaddr_in& a) { SetHostAddress(a, fields.printerIp); });
    }
    LinkManager& links = window.links();
    const AddressAssigner assign = Assigner() ? Assigner() : AddressAssigner(SetPrinterIp);
    auto result = std::make_shared<SetIpResult>(SetIpResult::NotSet);
    window.assignmentRun().start(
        [&links, fields, assign, result](AddressAssignmentView& view, const CancelSignal& cancel) {
            SetIpWaits waits;
            waits.cancel = &cancel;
            *result = assign(links, fields, view, waits);
        },
        [&window, fields, result] {
            if (*result == SetIpResult::AddressSet) {
                window.showPrinterAddress(fields.newIp);
            }
        });
}

void OnSetId(NetAdminWindow& window) {
    if (window.assigning() || !window.readFields()) {
        return;
    }
    LinkManager& links = window.links();
    const quint32 printer = window.printerIp();
    const quint32 id = window.newId();
    window.assignmentRun().start(
        [&links, printer, id](AddressAssignmentView& view, const CancelSignal& cancel) {
            SendPrinterId(links, printer, id, &cancel);
            view.showStatusLine(links.ownStatus());
        },
        {});
}

void OnPing(NetAdminWindow& window) {
    if (window.readFields() && !StartPing(window.printerIp())) {
        window.messageBox(PingUnavailableText(window.printerIp(), window.links().chinese()));
    }
}

void OnNetMonitor(NetAdminWindow& window) {
    CNetMonitor::Open(
        window.netMonitor(), window.state(), [&window] { return window.printerAddressField(); },
        &window.links());
}

void EndNetMonitor(NetMonitor& monitor) {
    monitor.StopAndJoin();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* shown = qobject_cast<CNetMonitor*>(widget); shown && shown->shows(monitor)) {
            delete shown;
        }
    }
}
