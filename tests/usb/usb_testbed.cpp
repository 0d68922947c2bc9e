#include "usb_testbed.h"

#include <libusb.h>
#include <umockdev.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

void AppendLe16(QByteArray& bytes, std::uint16_t value) {
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8));
}

void AppendBytes(QByteArray& bytes, std::initializer_list<int> values) {
    for (int v : values) {
        bytes.append(static_cast<char>(v));
    }
}

QByteArray DeviceDescriptor(std::uint16_t vendorId, std::uint16_t productId, int deviceClass,
                            bool hasSerial) {
    QByteArray d;
    AppendBytes(d, {18, LIBUSB_DT_DEVICE});
    AppendLe16(d, 0x0200);
    AppendBytes(d, {deviceClass, 0, 0, 64});
    AppendLe16(d, vendorId);
    AppendLe16(d, productId);
    AppendLe16(d, 0x0100);
    AppendBytes(d, {1, 2, hasSerial ? 3 : 0, 1});
    return d;
}

QByteArray RootHubDescriptors() {
    QByteArray d = DeviceDescriptor(0x1d6b, 0x0002, LIBUSB_CLASS_HUB, false);
    AppendBytes(d, {9, LIBUSB_DT_CONFIG});
    AppendLe16(d, 9 + 9 + 7);
    AppendBytes(d, {1, 1, 0, 0xE0, 0});
    AppendBytes(d, {9, LIBUSB_DT_INTERFACE, 0, 0, 1, LIBUSB_CLASS_HUB, 0, 0, 0});
    AppendBytes(d, {7, LIBUSB_DT_ENDPOINT, 0x81, LIBUSB_TRANSFER_TYPE_INTERRUPT});
    AppendLe16(d, 4);
    AppendBytes(d, {12});
    return d;
}

void WriteFile(const QString& path, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(contents) != contents.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

}  // namespace

QByteArray UsbDescriptors(const UsbDeviceInfo& info) {
    QByteArray d = DeviceDescriptor(info.vendorId, info.productId, 0, !info.serial.isEmpty());
    int total = 9;
    for (const UsbInterfaceInfo& i : info.interfaces) {
        total += 9 + 7 * ((i.bulkOut ? 1 : 0) + (i.bulkIn ? 1 : 0));
    }
    AppendBytes(d, {9, LIBUSB_DT_CONFIG});
    AppendLe16(d, static_cast<std::uint16_t>(total));
    AppendBytes(d, {static_cast<int>(info.interfaces.size()), 1, 0, 0xC0, 50});
    int number = 0;
    for (const UsbInterfaceInfo& i : info.interfaces) {
        const bool printer = i.interfaceClass == LIBUSB_CLASS_PRINTER;
        AppendBytes(d,
                    {9, LIBUSB_DT_INTERFACE, number++, 0, (i.bulkOut ? 1 : 0) + (i.bulkIn ? 1 : 0),
                     i.interfaceClass, printer ? 1 : 0, printer ? 2 : 0, 0});
        for (std::uint8_t endpoint : {i.bulkOut, i.bulkIn}) {
            if (endpoint) {
                AppendBytes(d, {7, LIBUSB_DT_ENDPOINT, endpoint, LIBUSB_TRANSFER_TYPE_BULK});
                AppendLe16(d, 64);
                AppendBytes(d, {0});
            }
        }
    }
    return d;
}

UsbTestbed::UsbTestbed() {
    m_testbed = umockdev_testbed_new();
    gchar* root = umockdev_testbed_get_root_dir(m_testbed);
    m_root = QString::fromUtf8(root);
    g_free(root);
    addDevice(QStringLiteral("usb1"), 1, RootHubDescriptors(), QString());
}

UsbTestbed::~UsbTestbed() {
    g_object_unref(m_testbed);  // stops umockdev's worker before the handlers go
    m_peers.clear();
}

void UsbTestbed::addDevice(const QString& name, int devnum, const QByteArray& descriptors,
                           const QString& serial) {
    const QString sysPath = QStringLiteral("/sys/devices/") + name;
    const QString node = QStringLiteral("/dev/bus/usb/001/%1").arg(devnum, 3, 10, QLatin1Char('0'));
    // Everything libusb reads is in place before the add event announces the device.
    WriteFile(m_root + sysPath + QStringLiteral("/descriptors"), descriptors);
    if (!serial.isEmpty()) {
        WriteFile(m_root + sysPath + QStringLiteral("/serial"), serial.toUtf8() + '\n');
    }
    WriteFile(m_root + node, QByteArray());

    const QByteArray devnumText = QByteArray::number(devnum) + '\n';
    const QByteArray devnumProperty =
        QStringLiteral("%1").arg(devnum, 3, 10, QLatin1Char('0')).toLatin1();
    const QByteArray nodeText = node.toLatin1();
    const QByteArray nameText = name.toLatin1();
    const gchar* attributes[] = {
        "busnum", "1\n",  "devnum", devnumText.constData(), "bConfigurationValue", "1\n",
        "speed",  "12\n", nullptr};
    const gchar* properties[] = {
        "DEVTYPE", "usb_device",         "BUSNUM", "001", "DEVNUM", devnumProperty.constData(),
        "DEVNAME", nodeText.constData(), nullptr};
    gchar* created = umockdev_testbed_add_devicev(m_testbed, "usb", nameText.constData(), nullptr,
                                                  const_cast<gchar**>(attributes),
                                                  const_cast<gchar**>(properties));
    if (!created) {
        throw std::runtime_error("umockdev refused device " + name.toStdString());
    }
    g_free(created);
}

UsbPeer& UsbTestbed::plug(const UsbDeviceInfo& info) {
    const int port = m_nextPort++;
    const QString name = QStringLiteral("usb1/1-%1").arg(port);
    auto peer =
        std::make_unique<UsbPeer>(port, info, m_root + QStringLiteral("/sys/devices/") + name);
    GError* error = nullptr;
    // The handler is in place before the device appears, so an open on arrival reaches it.
    if (!umockdev_testbed_attach_ioctl(m_testbed, peer->devNode().toLatin1().constData(),
                                       peer->handler(), &error)) {
        const std::string message = error ? error->message : "attach_ioctl failed";
        g_clear_error(&error);
        throw std::runtime_error(message);
    }
    addInterfaces(port, info);
    addDevice(name, port + 1, UsbDescriptors(info), info.serial);
    m_peers.push_back(std::move(peer));
    return *m_peers.back();
}

void UsbTestbed::unplug(UsbPeer& peer) {
    const QByteArray sysPath = peer.sysPath().toLatin1();
    peer.setUnplugged();
    umockdev_testbed_uevent(m_testbed, sysPath.constData(), "remove");
    umockdev_testbed_remove_device(m_testbed, sysPath.constData());
    for (std::size_t i = 0; i < peer.info().interfaces.size(); ++i) {
        QFile::remove(m_root + QStringLiteral("/sys/bus/usb/devices/") +
                      UsbInterfaceSysName(peer.port(), static_cast<int>(i)));
    }
}

// The interfaces' sysfs directories, each listed on the bus as the kernel does, with its driver
// link where a driver is bound. They carry no device type libusb enumerates.
void UsbTestbed::addInterfaces(int port, const UsbDeviceInfo& info) {
    const QString name = QStringLiteral("usb1/1-%1").arg(port);
    for (std::size_t i = 0; i < info.interfaces.size(); ++i) {
        const QString interface = UsbInterfaceSysName(port, static_cast<int>(i));
        const QString dir =
            m_root + QStringLiteral("/sys/devices/") + name + QLatin1Char('/') + interface;
        WriteFile(dir + QStringLiteral("/uevent"), "DEVTYPE=usb_interface\n");
        MakeSysfsLink(QStringLiteral("../../../devices/") + name + QLatin1Char('/') + interface,
                      m_root + QStringLiteral("/sys/bus/usb/devices/") + interface);
        if (const char* driver = info.interfaces[i].driver) {
            QDir().mkpath(m_root + QStringLiteral("/sys/bus/usb/drivers/") + driver);
            MakeSysfsLink(QStringLiteral("../../../../bus/usb/drivers/") + driver,
                          dir + QStringLiteral("/driver"));
        }
    }
}

void UsbTestbed::setDescriptors(UsbPeer& peer, const UsbDeviceInfo& info) {
    QByteArray descriptors = UsbDescriptors(info);
    umockdev_testbed_set_attribute_binary(
        m_testbed, peer.sysPath().toLatin1().constData(), "descriptors",
        reinterpret_cast<guint8*>(descriptors.data()), static_cast<gint>(descriptors.size()));
}

void UsbTestbed::removeNode(UsbPeer& peer) {
    // A broken link, not a missing file: the system's own node of that name stays hidden.
    const QString node = m_root + peer.devNode();
    QFile::remove(node);
    if (!QFile::link(QStringLiteral("/nonexistent/usb-node"), node)) {
        throw std::runtime_error("cannot hide " + node.toStdString());
    }
}

bool UsbTestbed::InMockEnvironment() {
    return qEnvironmentVariable("LD_PRELOAD").contains(QStringLiteral("libumockdev-preload"));
}

void UsbTestbed::VisitPresentDevices(const std::function<void(libusb_device*)>& visit) {
    libusb_context* context = nullptr;
    if (libusb_init(&context) != LIBUSB_SUCCESS) {
        return;
    }
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(context, &list);
    for (ssize_t i = 0; i < count; ++i) {
        visit(list[i]);
    }
    if (count >= 0) {
        libusb_free_device_list(list, 1);
    }
    libusb_exit(context);
}

std::vector<int> UsbTestbed::EnumerationOrder() {
    std::vector<int> ports;
    VisitPresentDevices([&ports](libusb_device* device) {
        if (const int port = libusb_get_port_number(device)) {
            ports.push_back(port);
        }
    });
    return ports;
}
