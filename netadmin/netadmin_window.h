#pragma once

// The main window's network group: Refresh (1014), Connect (1015), Set IP (1016), Set ID
// (1017), Ping (1018) and NetMonitor (1067). The window hands the group what it needs of it.

#include <QString>
#include <QtGlobal>

class LinkManager;
class NetMonitor;
class StatusSink;

class NetAdminWindow {
public:
    virtual ~NetAdminWindow() = default;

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
    // The window's status monitor, shared by every monitor window it opens.
    virtual NetMonitor& netMonitor() = 0;
    // The status line and the busy cursor.
    virtual StatusSink& statusLine() = 0;
    virtual void messageBox(const QString& text) = 0;
};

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
