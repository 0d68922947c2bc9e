#pragma once

// The main window's network group: Refresh (1014), Connect (1015), Set IP (1016), Set ID
// (1017), Ping (1018) and NetMonitor (1067). The window hands the group what it needs of it.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "netadmin/address_assignment.h"

class AddressAssignmentRun;
class LinkManager;
class NetMonitor;
class StatusSink;

struct ProgramState;

class NetAdminWindow {
public:
    NetAdminWindow();
    // Cuts short a Set IP or Set ID in progress and waits for its thread (endAssignment()).
    virtual ~NetAdminWindow();

    // Reads the window's fields into the values below (false: a field was refused and its
    // message shown) / shows the values in the fields.
    virtual bool readFields() = 0;
    virtual void showFields() = 0;
    virtual quint32& localIp() = 0;
    virtual quint32& printerIp() = 0;
    virtual quint32& newIp() = 0;
    virtual quint32& newId() = 0;
    // The printer-address field as last edited, from any thread.
    virtual quint32 printerAddressField() const = 0;

    virtual LinkManager& links() = 0;
    // The window's state: the printer and monitor addresses Connect Test and Set IP update.
    virtual ProgramState& state() = 0;
    // The window's status monitor, shared by every monitor window it opens.
    virtual NetMonitor& netMonitor() = 0;
    // The status line and the busy cursor.
    virtual StatusSink& statusLine() = 0;
    virtual void messageBox(const QString& text) = 0;

    // Runs a printer operation (link manager calls only) so that the window stays painted
    // while it waits; returns when it has ended. Here: directly.
    virtual void waitForPrinter(const std::function<void()>& operation) { operation(); }

    // While Set IP or Set ID runs (busy) and after: the window shows that it is busy.
    virtual void showAssigning(bool /*busy*/) {}
    // After a successful Set IP: the printer-address field alone, so what was typed into the
    // other fields meanwhile stays.
    virtual void showPrinterAddress(quint32 address) {
        printerIp() = address;
        showFields();
    }

    // Set IP and Set ID run on a thread of their own; their waits never hold the window.
    bool assigning() const;
    // Cuts short the run in progress (its adapter change is undone) and waits for its end.
    void endAssignment();
    AddressAssignmentRun& assignmentRun() { return *m_run; }

private:
    std::unique_ptr<AddressAssignmentRun> m_run;
};

// What Set IP runs on its thread: SetPrinterIp, or a stand-in for its network steps in a test
// (empty: SetPrinterIp again).
using AddressAssigner = std::function<SetIpResult(LinkManager&, const SetIpFields&,
                                                  AddressAssignmentView&, const SetIpWaits&)>;
void UseAddressAssigner(AddressAssigner assigner);

void OnRefreshLocalIp(NetAdminWindow& window);
void OnConnectTest(NetAdminWindow& window);
void OnSetIp(NetAdminWindow& window);
void OnSetId(NetAdminWindow& window);
void OnPing(NetAdminWindow& window);
// Opens a window on the status monitor (one monitor for the program), following the
// printer-address field.
void OnNetMonitor(NetAdminWindow& window);

// The end of the program: stops the network status monitor, waits for its thread and closes
// the windows showing it, so neither outlives the window the monitor shows its texts in.
void EndNetMonitor(NetMonitor& monitor);
