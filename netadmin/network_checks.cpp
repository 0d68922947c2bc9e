#include "netadmin/network_checks.h"

#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <chrono>

#include "core/dotted_quad.h"
#include "core/program_state.h"
#include "netadmin/diagnosis_messages.h"
#include "netadmin/ipv4_interfaces.h"

using namespace diagnosis_messages;

namespace {

void Add(DiagnosisLines& lines, const QString& what, const QString& finding,
         const QString& fix = {}) {
    lines.push_back(DiagnosisLine{what, finding, fix, !fix.isEmpty()});
}

// The local address the kernel would send from toward the printer; empty without a route.
std::optional<std::uint32_t> SourceAddress(std::uint32_t printer) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    const sockaddr_in peer = MakeSocketAddress(kPrintPort, printer);
    std::optional<std::uint32_t> local;
    sockaddr_in own{};
    socklen_t length = sizeof own;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&own), &length) == 0) {
        local = HostAddress(own);
    }
    ::close(fd);
    return local;
}

QString InterfaceName(int ifindex) {
    char name[IF_NAMESIZE] = {};
    return ::if_indextoname(static_cast<unsigned>(ifindex), name) ? QString::fromLatin1(name)
                                                                  : QString::number(ifindex);
}

}  // namespace

bool CheckRoute(std::uint32_t printer, bool chinese, DiagnosisLines& lines, bool* inSubnet) {
    const QString route = Text(kRoute, chinese);
    const auto localAddress = SourceAddress(printer);
    if (!localAddress) {
        Add(lines, route, Text(kNoRoute, chinese).arg(DottedQuad(printer)),
            Text(kFixRoute, chinese));
        return false;
    }
    const std::vector<Ipv4Address> addresses =
        ReadIpv4Addresses().value_or(std::vector<Ipv4Address>{});
    const Ipv4Address* own = nullptr;
    for (const Ipv4Address& address : addresses) {
        if (address.address == *localAddress) {
            own = &address;
            break;
        }
    }
    const int prefix = own ? own->prefixLength : 32;
    const QString localText =
        DottedQuad(*localAddress) + QLatin1Char('/') + QString::number(prefix);
    Add(lines, route,
        Text(kVia, chinese)
            .arg(own ? InterfaceName(own->ifindex) : QStringLiteral("?"), localText));
    const std::uint32_t mask = MaskOfPrefix(prefix);
    const QString subnet = Text(kSubnet, chinese);
    const bool local = (printer & mask) == (*localAddress & mask);
    if (inSubnet) {
        *inSubnet = local;
    }
    if (local) {
        Add(lines, subnet, Text(kInSubnet, chinese).arg(DottedQuad(printer), localText));
    } else {
        Add(lines, subnet, Text(kOtherSubnet, chinese).arg(DottedQuad(printer), localText),
            Text(kFixSubnet, chinese));
    }
    return true;
}

void CheckArp(std::uint32_t printer, bool chinese, DiagnosisLines& lines, const QString& arpFile) {
    const QString what = Text(kArp, chinese);
    if ((printer >> 24) == 127) {
        Add(lines, what, Text(kArpNotUsed, chinese));
        return;
    }
    QFile file(arpFile);
    if (file.open(QIODevice::ReadOnly)) {
        const QString address = DottedQuad(printer);
        // IP address, HW type, Flags, HW address, Mask, Device
        for (const QByteArray& row : file.readAll().split('\n')) {
            const QList<QByteArray> fields = row.simplified().split(' ');
            if (fields.size() >= 4 && QString::fromLatin1(fields[0]) == address &&
                fields[2] != "0x0") {
                Add(lines, what,
                    Text(kArpEntry, chinese).arg(address, QString::fromLatin1(fields[3])));
                return;
            }
        }
    }
    Add(lines, what, Text(kNoArpEntry, chinese).arg(DottedQuad(printer)), Text(kFixArp, chinese));
}

bool CheckPort(std::uint32_t printer, std::uint16_t port, int timeoutMs, bool chinese,
               DiagnosisLines& lines, const CancelSignal* stop) {
    const QString what = Text(kPort, chinese).arg(port);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Add(lines, what, Text(kPortSilent, chinese), Text(kFixArp, chinese));
        return false;
    }
    const sockaddr_in peer = MakeSocketAddress(port, printer);
    const auto started = std::chrono::steady_clock::now();
    int error = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            const WaitResult waited =
                WaitForEvents(fd, POLLOUT, started + std::chrono::milliseconds(timeoutMs), stop);
            socklen_t length = sizeof error;
            error = waited == WaitResult::Ready &&
                            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0
                        ? error
                        : ETIMEDOUT;
        }
    }
    const auto roundTrip =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    ::close(fd);
    if (error == 0) {
        Add(lines, what, Text(kPortOpen, chinese).arg(roundTrip.count(), 0, 'f', 1));
        return true;
    }
    Add(lines, what,
        error == ECONNREFUSED ? Text(kPortClosed, chinese) : Text(kPortSilent, chinese),
        error == ECONNREFUSED ? Text(kFixPort, chinese) : Text(kFixArp, chinese));
    return false;
}
