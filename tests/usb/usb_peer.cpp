#include "usb_peer.h"

#include <linux/ioctl.h>
#include <linux/usbdevice_fs.h>
#include <umockdev.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

QString UsbInterfaceSysName(int port, int interface) {
    return QStringLiteral("1-%1:1.%2").arg(port).arg(interface);
}

void MakeSysfsLink(const QString& target, const QString& link) {
    QDir().mkpath(QFileInfo(link).path());
    QFile::remove(link);
    if (::symlink(target.toLocal8Bit().constData(), link.toLocal8Bit().constData()) != 0) {
        throw std::runtime_error("cannot link " + link.toStdString());
    }
}

// GObject signal handlers, called on umockdev's worker thread.
struct UsbPeerRequests {
    static gboolean onIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer peer) {
        return static_cast<UsbPeer*>(peer)->handleIoctl(client);
    }
    static void onConnected(UMockdevIoctlBase*, UMockdevIoctlClient*, gpointer peer) {
        auto* self = static_cast<UsbPeer*>(peer);
        std::lock_guard lock(self->m_mutex);
        ++self->m_opens;
    }
};

UsbPeer::UsbPeer(int port, const UsbDeviceInfo& info, const QString& sysRoot)
    : m_port(port), m_info(info), m_sysRoot(sysRoot) {
    for (std::size_t i = 0; i < info.interfaces.size(); ++i) {
        if (info.interfaces[i].driver) {
            m_drivers[static_cast<int>(i)] = QString::fromLatin1(info.interfaces[i].driver);
        }
    }
    m_handler = umockdev_ioctl_base_new();
    g_signal_connect(m_handler, "handle-ioctl", G_CALLBACK(&UsbPeerRequests::onIoctl), this);
    g_signal_connect(m_handler, "client-connected", G_CALLBACK(&UsbPeerRequests::onConnected),
                     this);
}

UsbPeer::~UsbPeer() {
    for (auto* list : {&m_completed, &m_pending, &m_discarded}) {
        for (UMockdevIoctlData* data : *list) {
            g_object_unref(data);
        }
    }
    g_signal_handlers_disconnect_by_data(m_handler, this);
    g_object_unref(m_handler);
}

QString UsbPeer::sysPath() const {
    return QStringLiteral("/sys/devices/usb1/1-%1").arg(m_port);
}

QString UsbPeer::devNode() const {
    return QStringLiteral("/dev/bus/usb/001/%1").arg(m_port + 1, 3, 10, QLatin1Char('0'));
}

void UsbPeer::setAcceptAtMost(int bytes) {
    std::lock_guard lock(m_mutex);
    m_acceptAtMost = bytes;
}
void UsbPeer::setStalled(bool stalled) {
    std::lock_guard lock(m_mutex);
    m_stalled = stalled;
}
void UsbPeer::setGoneAfter(int bytes) {
    std::lock_guard lock(m_mutex);
    m_goneAfter = bytes;
}
void UsbPeer::setUnplugged() {
    std::lock_guard lock(m_mutex);
    m_unplugged = true;
}
void UsbPeer::setClaimBusy(bool busy) {
    std::lock_guard lock(m_mutex);
    m_claimBusy = busy;
}
void UsbPeer::setTakeThenHang(bool hang) {
    std::lock_guard lock(m_mutex);
    m_takeThenHang = hang;
}
QByteArray UsbPeer::received(std::uint8_t endpoint) const {
    std::lock_guard lock(m_mutex);
    auto it = m_received.find(endpoint);
    return it == m_received.end() ? QByteArray() : it->second;
}
int UsbPeer::opens() const {
    std::lock_guard lock(m_mutex);
    return m_opens;
}
int UsbPeer::submittedTransfers() const {
    std::lock_guard lock(m_mutex);
    return m_submitted;
}
int UsbPeer::claimedInterface() const {
    std::lock_guard lock(m_mutex);
    return m_claimed;
}
int UsbPeer::releasedInterface() const {
    std::lock_guard lock(m_mutex);
    return m_released;
}
bool UsbPeer::driverDetachedOnClaim() const {
    std::lock_guard lock(m_mutex);
    return m_detachedOnClaim;
}
int UsbPeer::driverReattachments() const {
    std::lock_guard lock(m_mutex);
    return m_reattachments;
}
QString UsbPeer::boundDriver(int interface) const {
    std::lock_guard lock(m_mutex);
    auto it = m_drivers.find(interface);
    return it == m_drivers.end() ? QString() : it->second;
}

void UsbPeer::bindDriver(int interface, const QString& driver) {
    const QString link = m_sysRoot + QLatin1Char('/') + UsbInterfaceSysName(m_port, interface) +
                         QStringLiteral("/driver");
    if (driver.isEmpty()) {
        m_drivers.erase(interface);
        QFile::remove(link);
    } else {
        m_drivers[interface] = driver;
        MakeSysfsLink(QStringLiteral("../../../../bus/usb/drivers/") + driver, link);
    }
}

namespace {

// The ioctl argument as a local copy of a structure of the given size.
UMockdevIoctlData* Resolve(UMockdevIoctlData* data, std::size_t offset, std::size_t size) {
    return umockdev_ioctl_data_resolve(data, offset, size, nullptr);
}

template <typename T>
T ArgumentValue(UMockdevIoctlData* arg) {
    UMockdevIoctlData* data = Resolve(arg, 0, sizeof(T));
    T value{};
    if (data) {
        std::memcpy(&value, data->data, sizeof(T));
        g_object_unref(data);
    }
    return value;
}

// Takes the data object out of the list when its client address matches.
UMockdevIoctlData* TakeByAddress(std::vector<UMockdevIoctlData*>& list, gulong address) {
    auto it = std::find_if(list.begin(), list.end(),
                           [address](UMockdevIoctlData* d) { return d->client_addr == address; });
    if (it == list.end()) {
        return nullptr;
    }
    UMockdevIoctlData* data = *it;
    list.erase(it);
    return data;
}

}  // namespace

bool UsbPeer::handleIoctl(UMockdevIoctlClient* client) {
    const gulong request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    std::lock_guard lock(m_mutex);
    // Once unplugged, the kernel refuses every request but collecting what had completed.
    if (m_unplugged && request != USBDEVFS_REAPURB && request != USBDEVFS_REAPURBNDELAY &&
        request != USBDEVFS_DISCARDURB) {
        umockdev_ioctl_client_complete(client, -1, ENODEV);
        return TRUE;
    }

    switch (request) {
        case USBDEVFS_GET_CAPABILITIES: {
            UMockdevIoctlData* caps = Resolve(arg, 0, sizeof(guint32));
            *reinterpret_cast<guint32*>(caps->data) =
                USBDEVFS_CAP_BULK_CONTINUATION | USBDEVFS_CAP_NO_PACKET_SIZE_LIM |
                USBDEVFS_CAP_REAP_AFTER_DISCONNECT | USBDEVFS_CAP_ZERO_PACKET;
            umockdev_ioctl_client_complete(client, 0, 0);
            g_object_unref(caps);
            return TRUE;
        }
        case USBDEVFS_DISCONNECT_CLAIM:
        case USBDEVFS_CLAIMINTERFACE:
        case USBDEVFS_IOCTL:
        case USBDEVFS_GETDRIVER:
            return handleDriverIoctl(request, client, arg);
        case USBDEVFS_RELEASEINTERFACE:
            m_released = static_cast<int>(ArgumentValue<unsigned>(arg));
            umockdev_ioctl_client_complete(client, 0, 0);
            return TRUE;
        case USBDEVFS_SETINTERFACE:
        case USBDEVFS_CLEAR_HALT:
        case USBDEVFS_RESETEP:
        case USBDEVFS_RESET:
            umockdev_ioctl_client_complete(client, 0, 0);
            return TRUE;

        case USBDEVFS_SUBMITURB: {
            ++m_submitted;
            UMockdevIoctlData* urbData = Resolve(arg, 0, sizeof(usbdevfs_urb));
            auto* urb = reinterpret_cast<usbdevfs_urb*>(urbData->data);
            if (urb->type == USBDEVFS_URB_TYPE_CONTROL ||
                (urb->type == USBDEVFS_URB_TYPE_BULK && (urb->endpoint & 0x80))) {
                return answerIn(client, urbData);
            }
            const bool bulkOut = urb->type == USBDEVFS_URB_TYPE_BULK && !(urb->endpoint & 0x80);
            if (!bulkOut || (m_goneAfter >= 0 && m_receivedTotal >= m_goneAfter)) {
                g_object_unref(urbData);
                umockdev_ioctl_client_complete(client, -1, bulkOut ? ENODEV : EINVAL);
                return TRUE;
            }
            if (m_stalled) {
                urb->actual_length = 0;
                m_pending.push_back(urbData);
                umockdev_ioctl_client_complete(client, 0, 0);
                return TRUE;
            }
            int take = urb->buffer_length;
            if (m_acceptAtMost > 0) {
                take = std::min(take, m_acceptAtMost);
            }
            if (m_goneAfter >= 0) {
                take = std::min(take, m_goneAfter - m_receivedTotal);
            }
            if (take > 0) {
                UMockdevIoctlData* buffer =
                    Resolve(urbData, offsetof(usbdevfs_urb, buffer), urb->buffer_length);
                m_received[urb->endpoint].append(reinterpret_cast<const char*>(buffer->data), take);
                g_object_unref(buffer);
            }
            m_receivedTotal += take;
            if (m_inAnswers && take > 0) {
                m_inQueue += m_inAnswers(m_received[urb->endpoint].right(take));
            }
            urb->actual_length = take;
            urb->status = 0;
            (m_takeThenHang ? m_pending : m_completed).push_back(urbData);
            umockdev_ioctl_client_complete(client, 0, 0);
            return TRUE;
        }
        case USBDEVFS_REAPURB:
        case USBDEVFS_REAPURBNDELAY: {
            UMockdevIoctlData* urbData = nullptr;
            if (!m_discarded.empty()) {
                urbData = m_discarded.front();
                m_discarded.erase(m_discarded.begin());
                auto* urb = reinterpret_cast<usbdevfs_urb*>(urbData->data);
                urb->status = -ENOENT;  // actual_length keeps what was taken before
            } else if (!m_completed.empty()) {
                urbData = m_completed.front();
                m_completed.erase(m_completed.begin());
            } else {
                umockdev_ioctl_client_complete(client, -1, EAGAIN);
                return TRUE;
            }
            UMockdevIoctlData* pointer = Resolve(arg, 0, sizeof(void*));
            umockdev_ioctl_data_set_ptr(pointer, 0, urbData);
            umockdev_ioctl_client_complete(client, 0, 0);
            g_object_unref(pointer);
            g_object_unref(urbData);
            return TRUE;
        }
        case USBDEVFS_DISCARDURB: {
            const gulong address = *reinterpret_cast<gulong*>(arg->data);
            if (UMockdevIoctlData* urbData = TakeByAddress(m_pending, address)) {
                m_discarded.push_back(urbData);
                umockdev_ioctl_client_complete(client, 0, 0);
            } else {
                umockdev_ioctl_client_complete(client, -1, EINVAL);
            }
            return TRUE;
        }
        default:
            umockdev_ioctl_client_complete(client, -1, ENOTTY);
            return TRUE;
    }
}

// Claims and the kernel driver, under the mutex. A plain claim fails while a driver is bound;
// disconnect-and-claim detaches it first unless its flags spare that driver.
bool UsbPeer::handleDriverIoctl(unsigned long request, UMockdevIoctlClient* client,
                                UMockdevIoctlData* arg) {
    if (request == USBDEVFS_IOCTL) {
        const usbdevfs_ioctl command = ArgumentValue<usbdevfs_ioctl>(arg);
        if (command.ioctl_code == static_cast<int>(USBDEVFS_CONNECT)) {
            ++m_reattachments;
            auto it = m_detached.find(command.ifno);
            if (it != m_detached.end()) {
                bindDriver(command.ifno, it->second);
                m_detached.erase(it);
            }
        } else if (command.ioctl_code == static_cast<int>(USBDEVFS_DISCONNECT)) {
            if (!m_drivers.count(command.ifno)) {
                umockdev_ioctl_client_complete(client, -1, ENODATA);
                return TRUE;
            }
            m_detached[command.ifno] = m_drivers[command.ifno];
            bindDriver(command.ifno, QString());
        }
        umockdev_ioctl_client_complete(client, 0, 0);
        return TRUE;
    }
    if (request == USBDEVFS_GETDRIVER) {
        UMockdevIoctlData* data = Resolve(arg, 0, sizeof(usbdevfs_getdriver));
        auto* query = reinterpret_cast<usbdevfs_getdriver*>(data->data);
        auto it = m_drivers.find(static_cast<int>(query->interface));
        if (it == m_drivers.end()) {
            umockdev_ioctl_client_complete(client, -1, ENODATA);
        } else {
            const QByteArray name = it->second.toLatin1().left(sizeof query->driver - 1);
            std::memcpy(query->driver, name.constData(), name.size() + 1);
            umockdev_ioctl_client_complete(client, 0, 0);
        }
        g_object_unref(data);
        return TRUE;
    }
    // Both claims start with the interface number.
    usbdevfs_disconnect_claim claim{};
    if (request == USBDEVFS_DISCONNECT_CLAIM) {
        claim = ArgumentValue<usbdevfs_disconnect_claim>(arg);
    } else {
        claim.interface = ArgumentValue<unsigned>(arg);
    }
    const int interface = static_cast<int>(claim.interface);
    const auto bound = m_drivers.find(interface);
    bool busy = m_claimBusy;
    if (bound != m_drivers.end()) {
        const bool named = bound->second == QLatin1String(claim.driver);
        const bool spared = request == USBDEVFS_CLAIMINTERFACE ||
                            ((claim.flags & USBDEVFS_DISCONNECT_CLAIM_IF_DRIVER) && !named) ||
                            ((claim.flags & USBDEVFS_DISCONNECT_CLAIM_EXCEPT_DRIVER) && named);
        busy = busy || spared;
    }
    if (busy) {
        umockdev_ioctl_client_complete(client, -1, EBUSY);
        return TRUE;
    }
    if (bound != m_drivers.end()) {
        m_detached[interface] = bound->second;
        bindDriver(interface, QString());
    }
    m_claimed = interface;
    m_detachedOnClaim = request == USBDEVFS_DISCONNECT_CLAIM;
    umockdev_ioctl_client_complete(client, 0, 0);
    return TRUE;
}

// A control request (GET_PORT_STATUS, setup packet first in the buffer) or a bulk IN transfer,
// under the mutex.
bool UsbPeer::answerIn(UMockdevIoctlClient* client, UMockdevIoctlData* urbData) {
    auto* urb = reinterpret_cast<usbdevfs_urb*>(urbData->data);
    UMockdevIoctlData* buffer =
        Resolve(urbData, offsetof(usbdevfs_urb, buffer), urb->buffer_length);
    auto* bytes = reinterpret_cast<std::uint8_t*>(buffer->data);
    if (urb->type == USBDEVFS_URB_TYPE_CONTROL) {
        constexpr std::uint8_t kClassInterfaceIn = 0xA1;
        constexpr std::uint8_t kGetPortStatus = 1;
        const bool portStatus = urb->buffer_length >= 9 && bytes[0] == kClassInterfaceIn &&
                                bytes[1] == kGetPortStatus && m_portStatus >= 0;
        if (portStatus) {
            bytes[8] = static_cast<std::uint8_t>(m_portStatus);
        }
        urb->actual_length = portStatus ? 1 : 0;
        urb->status = portStatus ? 0 : -EPIPE;
        m_completed.push_back(urbData);
    } else if (!m_inQueue.isEmpty()) {
        const int take = std::min<int>(urb->buffer_length, static_cast<int>(m_inQueue.size()));
        std::memcpy(bytes, m_inQueue.constData(), static_cast<std::size_t>(take));
        m_inQueue.remove(0, take);
        urb->actual_length = take;
        urb->status = 0;
        m_completed.push_back(urbData);
    } else {
        urb->actual_length = 0;
        m_pending.push_back(urbData);
    }
    g_object_unref(buffer);
    umockdev_ioctl_client_complete(client, 0, 0);
    return TRUE;
}

void UsbPeer::setInAnswers(std::function<QByteArray(const QByteArray& out)> answers) {
    std::lock_guard lock(m_mutex);
    m_inAnswers = std::move(answers);
}

void UsbPeer::setPortStatus(int status) {
    std::lock_guard lock(m_mutex);
    m_portStatus = status;
}
