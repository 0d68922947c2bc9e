#pragma once

// One emulated USB device on the test bed's bus: its device node answers the usbdevfs requests
// libusb makes and records what the program did. A kernel driver can be bound to an interface:
// sysfs shows it as the interface's "driver" link, and the node refuses a plain claim of that
// interface, as the kernel does.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

typedef struct _UMockdevIoctlBase UMockdevIoctlBase;
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;
typedef struct _UMockdevIoctlData UMockdevIoctlData;

struct UsbInterfaceInfo {
    std::uint8_t interfaceClass;   // 7 printer, 0xFF vendor, ...
    std::uint8_t bulkOut;          // endpoint address, 0 for none
    std::uint8_t bulkIn;           // endpoint address, 0 for none
    const char* driver = nullptr;  // kernel driver bound to it ("usblp", "ch341"), null for none
};

struct UsbDeviceInfo {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::vector<UsbInterfaceInfo> interfaces;
    QString serial;  // empty: the device has none
};

// One plugged device: how it behaves and what was done to it. Requests are answered on
// umockdev's worker thread, so everything here is under a mutex.
class UsbPeer {
public:
    // sysRoot: the device's sysfs directory inside the test bed, where driver links are kept.
    UsbPeer(int port, const UsbDeviceInfo& info, const QString& sysRoot);
    ~UsbPeer();
    UsbPeer(const UsbPeer&) = delete;
    UsbPeer& operator=(const UsbPeer&) = delete;

    int port() const { return m_port; }
    QString sysPath() const;
    QString devNode() const;
    const UsbDeviceInfo& info() const { return m_info; }

    // Behaviour. Each bulk OUT transfer takes at most this many bytes (0: all).
    void setAcceptAtMost(int bytes);
    // OUT transfers are taken but never completed, as by a printer that stopped reading.
    void setStalled(bool stalled);
    // Once this many bytes have arrived, every new transfer finds the device gone (-1: never).
    void setGoneAfter(int bytes);
    // The device is gone: every request on a handle still open fails with ENODEV, except
    // collecting transfers that had completed (the test bed's unplug sets it).
    void setUnplugged();
    // Claiming an interface fails as if another program held it.
    void setClaimBusy(bool busy);
    // Each OUT transfer takes its part (see setAcceptAtMost) and then never completes, as by a
    // printer that takes data slowly; a cancelled transfer reports the part it took.
    void setTakeThenHang(bool hang);
    // What the printer says back: for each OUT transfer, the bytes the next bulk IN transfers
    // return (a recorded answer); an IN transfer with nothing to return waits until cancelled.
    void setInAnswers(std::function<QByteArray(const QByteArray& out)> answers);
    // The printer class GET_PORT_STATUS byte; -1: the request stalls.
    void setPortStatus(int status);

    // Record.
    QByteArray received(std::uint8_t endpoint) const;
    int opens() const;
    int submittedTransfers() const;
    int claimedInterface() const;   // last claimed, -1 none
    int releasedInterface() const;  // last released, -1 none
    bool driverDetachedOnClaim() const;
    int driverReattachments() const;
    // The kernel driver bound to the interface now, empty for none.
    QString boundDriver(int interface) const;

    UMockdevIoctlBase* handler() const { return m_handler; }

private:
    friend struct UsbPeerRequests;
    bool handleIoctl(UMockdevIoctlClient* client);
    bool answerIn(UMockdevIoctlClient* client, UMockdevIoctlData* urbData);
    bool handleDriverIoctl(unsigned long request, UMockdevIoctlClient* client,
                           UMockdevIoctlData* arg);
    void bindDriver(int interface, const QString& driver);  // empty: unbind

    const int m_port;
    const UsbDeviceInfo m_info;
    const QString m_sysRoot;
    UMockdevIoctlBase* m_handler = nullptr;

    mutable std::mutex m_mutex;
    int m_acceptAtMost = 0;
    bool m_stalled = false;
    int m_goneAfter = -1;
    bool m_claimBusy = false;
    bool m_unplugged = false;
    bool m_takeThenHang = false;
    std::function<QByteArray(const QByteArray&)> m_inAnswers;
    QByteArray m_inQueue;
    int m_portStatus = -1;
    std::map<int, QString> m_drivers;   // bound now
    std::map<int, QString> m_detached;  // detached, bound again on reconnect
    std::map<std::uint8_t, QByteArray> m_received;
    int m_receivedTotal = 0;
    int m_opens = 0;
    int m_submitted = 0;
    int m_claimed = -1;
    int m_released = -1;
    bool m_detachedOnClaim = false;
    int m_reattachments = 0;
    std::vector<UMockdevIoctlData*> m_completed;  // transfers waiting to be reaped
    std::vector<UMockdevIoctlData*> m_pending;    // never completing (stalled, hanging)
    std::vector<UMockdevIoctlData*> m_discarded;  // cancelled, waiting to be reaped
};

// The sysfs name of a device's interface in configuration 1 on bus 1: "1-2:1.0".
QString UsbInterfaceSysName(int port, int interface);

// Makes link a symbolic link to target (kept as given, relative or not), replacing what was there.
void MakeSysfsLink(const QString& target, const QString& link);
