#pragma once

// A USB bus for tests: a umockdev test bed with one root hub, on which devices (UsbPeer) are
// plugged and unplugged while the program's real libusb code talks to them.
//
// The test process must run under umockdev-wrapper (the build does that for ctest).

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "usb_peer.h"

struct libusb_device;
typedef struct _UMockdevTestbed UMockdevTestbed;

// Device and configuration descriptors as the kernel shows them in sysfs.
QByteArray UsbDescriptors(const UsbDeviceInfo& info);

class UsbTestbed {
public:
    UsbTestbed();  // bus 1 with its root hub, nothing plugged
    ~UsbTestbed();
    UsbTestbed(const UsbTestbed&) = delete;
    UsbTestbed& operator=(const UsbTestbed&) = delete;

    // Plugs a device into the next free port of the root hub; libusb hears of it at once.
    UsbPeer& plug(const UsbDeviceInfo& info);
    // Unplugs it: the removal is announced, then the device vanishes from sysfs and /dev; a
    // handle still open gets ENODEV.
    void unplug(UsbPeer& peer);
    // Gives a plugged device other descriptors (seen by the next enumeration).
    void setDescriptors(UsbPeer& peer, const UsbDeviceInfo& info);
    // Takes the device node away, so opening the device fails as it does without access rights.
    void removeNode(UsbPeer& peer);

    // True when umockdev's preload library is in the process (umockdev-wrapper puts it there).
    static bool InMockEnvironment();

    // Calls back with every present device, in the order libusb enumerates them.
    static void VisitPresentDevices(const std::function<void(libusb_device*)>& visit);

    // Ports of the plugged devices in the order libusb enumerates them, root hub left out.
    static std::vector<int> EnumerationOrder();

private:
    void addDevice(const QString& name, int devnum, const QByteArray& descriptors,
                   const QString& serial);
    void addInterfaces(int port, const UsbDeviceInfo& info);

    UMockdevTestbed* m_testbed = nullptr;
    QString m_root;
    int m_nextPort = 1;
    std::vector<std::unique_ptr<UsbPeer>> m_peers;
};
