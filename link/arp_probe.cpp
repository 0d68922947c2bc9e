#include "link/arp_probe.h"

#include <arpa/inet.h>
#include <errno.h>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

// The ARP body of an Ethernet/IPv4 request or reply.
struct [[gnu::packed]] ArpPacket {
    std::uint16_t hardwareType;
    std::uint16_t protocolType;
    std::uint8_t hardwareLength;
    std::uint8_t protocolLength;
    std::uint16_t operation;
    std::uint8_t senderMac[6];
    std::uint8_t senderIp[4];
    std::uint8_t targetMac[6];
    std::uint8_t targetIp[4];
};

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

ArpProbeResult Fail(std::string* error, const std::string& what) {
    if (error) {
        *error = what + ": " + std::strerror(errno);
    }
    return ArpProbeResult::Failed;
}

}  // namespace

ArpProbeResult ProbeArp(int ifindex, std::uint32_t address, std::chrono::milliseconds listen,
                        std::string* error) {
    char name[IF_NAMESIZE] = {};
    if (!if_indextoname(static_cast<unsigned>(ifindex), name)) {
        return Fail(error, "no such interface");
    }
    const Fd sock(::socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_ARP)));
    if (sock.get() < 0) {
        return Fail(error, "cannot open a packet socket for the ARP probe");
    }
    sockaddr_ll link{};
    link.sll_family = AF_PACKET;
    link.sll_protocol = htons(ETH_P_ARP);
    link.sll_ifindex = ifindex;
    if (::bind(sock.get(), reinterpret_cast<sockaddr*>(&link), sizeof link) != 0) {
        return Fail(error, "cannot bind the ARP probe to the interface");
    }
    ifreq request{};
    std::memcpy(request.ifr_name, name, sizeof name);
    if (::ioctl(sock.get(), SIOCGIFHWADDR, &request) != 0) {
        return Fail(error, "cannot read the interface's hardware address");
    }
    std::uint8_t ownMac[6];
    std::memcpy(ownMac, request.ifr_hwaddr.sa_data, sizeof ownMac);
    const std::uint32_t target = htonl(address);

    ArpPacket probe{};
    probe.hardwareType = htons(ARPHRD_ETHER);
    probe.protocolType = htons(ETH_P_IP);
    probe.hardwareLength = 6;
    probe.protocolLength = 4;
    probe.operation = htons(ARPOP_REQUEST);
    std::memcpy(probe.senderMac, ownMac, sizeof ownMac);
    std::memcpy(probe.targetIp, &target, sizeof target);
    sockaddr_ll broadcast = link;
    broadcast.sll_halen = 6;
    std::memset(broadcast.sll_addr, 0xFF, 6);

    const auto start = std::chrono::steady_clock::now();
    const auto end = start + listen;
    const auto secondProbe = start + listen / 3;
    bool secondSent = false;
    if (::sendto(sock.get(), &probe, sizeof probe, 0, reinterpret_cast<sockaddr*>(&broadcast),
                 sizeof broadcast) < 0) {
        return Fail(error, "cannot send the ARP probe");
    }
    for (auto now = start; now < end; now = std::chrono::steady_clock::now()) {
        if (!secondSent && now >= secondProbe) {
            secondSent = true;
            ::sendto(sock.get(), &probe, sizeof probe, 0, reinterpret_cast<sockaddr*>(&broadcast),
                     sizeof broadcast);
        }
        const auto until = secondSent ? end : secondProbe;
        pollfd waiting{sock.get(), POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1;
        if (::poll(&waiting, 1, static_cast<int>(left)) <= 0) {
            continue;
        }
        ArpPacket packet{};
        sockaddr_ll from{};
        socklen_t fromSize = sizeof from;
        const ssize_t n = ::recvfrom(sock.get(), &packet, sizeof packet, MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (n < static_cast<ssize_t>(sizeof packet) || from.sll_pkttype == PACKET_OUTGOING ||
            packet.protocolType != htons(ETH_P_IP) || packet.protocolLength != 4 ||
            std::memcmp(packet.senderMac, ownMac, sizeof ownMac) == 0) {
            continue;
        }
        const bool claims = std::memcmp(packet.senderIp, &target, 4) == 0;
        const std::uint32_t none = 0;
        const bool probesToo = std::memcmp(packet.senderIp, &none, 4) == 0 &&
                               std::memcmp(packet.targetIp, &target, 4) == 0;
        if (claims || probesToo) {
            return ArpProbeResult::Answered;
        }
    }
    return ArpProbeResult::Silent;
}
