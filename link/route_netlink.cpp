#include "link/route_netlink.h"

#include <arpa/inet.h>
#include <errno.h>
#include <linux/if_addr.h>
#include <linux/if_link.h>
#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr std::size_t kMessageSize = 512;
constexpr std::size_t kReceiveSize = 32768;

// NLMSG_OK, with its length compared as the unsigned size it is (the macro compares the
// header's unsigned length with the signed count that NLMSG_NEXT counts down).
bool MessageFits(const nlmsghdr* h, int length) {
    return length >= static_cast<int>(sizeof(nlmsghdr)) && h->nlmsg_len >= sizeof(nlmsghdr) &&
           h->nlmsg_len <= static_cast<unsigned>(length);
}

// The attributes of one message, by type (the last of a type wins).
struct Attributes {
    const rtattr* byType[64] = {};

    Attributes(const rtattr* first, int length) {
        for (const rtattr* a = first; RTA_OK(a, length); a = RTA_NEXT(a, length)) {
            if (a->rta_type < 64) {
                byType[a->rta_type] = a;
            }
        }
    }
    const rtattr* get(int type) const { return type < 64 ? byType[type] : nullptr; }
    std::uint32_t u32(int type, std::uint32_t fallback = 0) const {
        const rtattr* a = get(type);
        if (!a || RTA_PAYLOAD(a) < sizeof(std::uint32_t)) {
            return fallback;
        }
        std::uint32_t value = 0;
        std::memcpy(&value, RTA_DATA(a), sizeof value);
        return value;
    }
    std::uint32_t ipv4(int type) const { return ntohl(u32(type)); }
    std::string text(int type) const {
        const rtattr* a = get(type);
        if (!a) {
            return {};
        }
        const char* data = static_cast<const char*>(RTA_DATA(a));
        return std::string(data, strnlen(data, RTA_PAYLOAD(a)));
    }
};

}  // namespace

// A request being built: header, the family's fixed part, then attributes.
struct RouteNetlink::Message {
    alignas(nlmsghdr) unsigned char buffer[kMessageSize] = {};

    Message(std::uint16_t type, std::uint16_t flags, const void* body, std::size_t bodySize) {
        header()->nlmsg_type = type;
        header()->nlmsg_flags = NLM_F_REQUEST | flags;
        header()->nlmsg_len = NLMSG_LENGTH(bodySize);
        std::memcpy(NLMSG_DATA(header()), body, bodySize);
    }
    nlmsghdr* header() { return reinterpret_cast<nlmsghdr*>(buffer); }
    void add(std::uint16_t type, const void* data, std::size_t size) {
        auto* a = reinterpret_cast<rtattr*>(buffer + NLMSG_ALIGN(header()->nlmsg_len));
        a->rta_type = type;
        a->rta_len = static_cast<std::uint16_t>(RTA_LENGTH(size));
        std::memcpy(RTA_DATA(a), data, size);
        header()->nlmsg_len = NLMSG_ALIGN(header()->nlmsg_len) + RTA_ALIGN(a->rta_len);
    }
    void addIpv4(std::uint16_t type, std::uint32_t hostOrder) {
        const std::uint32_t network = htonl(hostOrder);
        add(type, &network, sizeof network);
    }
    void addU32(std::uint16_t type, std::uint32_t value) { add(type, &value, sizeof value); }
};

RouteNetlink::~RouteNetlink() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

int RouteNetlink::open() {
    m_fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (m_fd < 0) {
        return -errno;
    }
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        return -errno;
    }
    return 0;
}

// Sends one change and reads the kernel's acknowledgement.
int RouteNetlink::transact(Message& message) {
    message.header()->nlmsg_flags |= NLM_F_ACK;
    message.header()->nlmsg_seq = ++m_sequence;
    if (::send(m_fd, message.buffer, message.header()->nlmsg_len, 0) < 0) {
        return -errno;
    }
    alignas(nlmsghdr) unsigned char reply[kReceiveSize];
    for (;;) {
        const ssize_t n = ::recv(m_fd, reply, sizeof reply, 0);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -errno;
        }
        int length = static_cast<int>(n);
        for (auto* h = reinterpret_cast<nlmsghdr*>(reply); MessageFits(h, length);
             h = NLMSG_NEXT(h, length)) {
            if (h->nlmsg_seq == m_sequence && h->nlmsg_type == NLMSG_ERROR) {
                return static_cast<const nlmsgerr*>(NLMSG_DATA(h))->error;
            }
        }
    }
}

// Asks for every object of a kind and hands each message to parse.
template <typename Parse>
bool RouteNetlink::dump(std::uint16_t type, Parse&& parse) {
    rtgenmsg body{};
    body.rtgen_family = AF_UNSPEC;
    if (type != RTM_GETLINK) {
        body.rtgen_family = AF_INET;
    }
    Message message(type, NLM_F_DUMP, &body, sizeof body);
    message.header()->nlmsg_seq = ++m_sequence;
    if (::send(m_fd, message.buffer, message.header()->nlmsg_len, 0) < 0) {
        return false;
    }
    alignas(nlmsghdr) unsigned char reply[kReceiveSize];
    for (;;) {
        const ssize_t n = ::recv(m_fd, reply, sizeof reply, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        int length = static_cast<int>(n);
        for (auto* h = reinterpret_cast<nlmsghdr*>(reply); MessageFits(h, length);
             h = NLMSG_NEXT(h, length)) {
            if (h->nlmsg_seq != m_sequence) {
                continue;
            }
            if (h->nlmsg_type == NLMSG_DONE) {
                return true;
            }
            if (h->nlmsg_type == NLMSG_ERROR) {
                return false;
            }
            parse(h);
        }
    }
}

std::optional<std::vector<NetInterface>> RouteNetlink::interfaces() {
    std::vector<NetInterface> result;
    const bool ok = dump(RTM_GETLINK, [&](const nlmsghdr* h) {
        if (h->nlmsg_type != RTM_NEWLINK || h->nlmsg_len < NLMSG_LENGTH(sizeof(ifinfomsg))) {
            return;
        }
        const auto* info = static_cast<const ifinfomsg*>(NLMSG_DATA(h));
        const Attributes attributes(IFLA_RTA(info), static_cast<int>(IFLA_PAYLOAD(h)));
        NetInterface entry;
        entry.index = info->ifi_index;
        entry.type = info->ifi_type;
        entry.flags = info->ifi_flags;
        entry.name = attributes.text(IFLA_IFNAME);
        entry.master = static_cast<int>(attributes.u32(IFLA_MASTER));
        if (const rtattr* linkInfo = attributes.get(IFLA_LINKINFO)) {
            const Attributes nested(static_cast<const rtattr*>(RTA_DATA(linkInfo)),
                                    static_cast<int>(RTA_PAYLOAD(linkInfo)));
            entry.kind = nested.text(IFLA_INFO_KIND);
        }
        result.push_back(entry);
    });
    return ok ? std::optional(result) : std::nullopt;
}

std::optional<std::vector<NetAddress>> RouteNetlink::addresses() {
    std::vector<NetAddress> result;
    const bool ok = dump(RTM_GETADDR, [&](const nlmsghdr* h) {
        if (h->nlmsg_type != RTM_NEWADDR || h->nlmsg_len < NLMSG_LENGTH(sizeof(ifaddrmsg))) {
            return;
        }
        const auto* info = static_cast<const ifaddrmsg*>(NLMSG_DATA(h));
        if (info->ifa_family != AF_INET) {
            return;
        }
        const Attributes attributes(IFA_RTA(info), static_cast<int>(IFA_PAYLOAD(h)));
        NetAddress entry;
        entry.index = static_cast<int>(info->ifa_index);
        entry.prefixLength = info->ifa_prefixlen;
        entry.address = attributes.ipv4(attributes.get(IFA_LOCAL) ? IFA_LOCAL : IFA_ADDRESS);
        entry.label = attributes.text(IFA_LABEL);
        if (const rtattr* cache = attributes.get(IFA_CACHEINFO);
            cache && RTA_PAYLOAD(cache) >= sizeof(ifa_cacheinfo)) {
            ifa_cacheinfo lifetimes{};
            std::memcpy(&lifetimes, RTA_DATA(cache), sizeof lifetimes);
            entry.validLifetime = lifetimes.ifa_valid;
        }
        result.push_back(entry);
    });
    return ok ? std::optional(result) : std::nullopt;
}

std::optional<std::vector<NetRoute>> RouteNetlink::routes() {
    std::vector<NetRoute> result;
    const bool ok = dump(RTM_GETROUTE, [&](const nlmsghdr* h) {
        if (h->nlmsg_type != RTM_NEWROUTE || h->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg))) {
            return;
        }
        const auto* info = static_cast<const rtmsg*>(NLMSG_DATA(h));
        if (info->rtm_family != AF_INET) {
            return;
        }
        const Attributes attributes(RTM_RTA(info), static_cast<int>(RTM_PAYLOAD(h)));
        NetRoute entry;
        entry.table = attributes.u32(RTA_TABLE, info->rtm_table);
        entry.type = info->rtm_type;
        entry.destination = attributes.ipv4(RTA_DST);
        entry.prefixLength = info->rtm_dst_len;
        entry.outIndex = static_cast<int>(attributes.u32(RTA_OIF));
        entry.source = attributes.ipv4(RTA_PREFSRC);
        result.push_back(entry);
    });
    return ok ? std::optional(result) : std::nullopt;
}

int RouteNetlink::addAddress(int index, std::uint32_t address, int prefixLength,
                             const std::string& label, std::uint32_t lifetime) {
    ifaddrmsg body{};
    body.ifa_family = AF_INET;
    body.ifa_prefixlen = static_cast<unsigned char>(prefixLength);
    body.ifa_scope = RT_SCOPE_UNIVERSE;
    body.ifa_index = static_cast<unsigned>(index);
    Message message(RTM_NEWADDR, NLM_F_CREATE | NLM_F_EXCL, &body, sizeof body);
    message.addIpv4(IFA_LOCAL, address);
    message.addIpv4(IFA_ADDRESS, address);
    message.add(IFA_LABEL, label.c_str(), label.size() + 1);
    ifa_cacheinfo lifetimes{};
    lifetimes.ifa_valid = lifetime;
    lifetimes.ifa_prefered = lifetime;
    message.add(IFA_CACHEINFO, &lifetimes, sizeof lifetimes);
    return transact(message);
}

int RouteNetlink::removeAddress(int index, std::uint32_t address, int prefixLength) {
    ifaddrmsg body{};
    body.ifa_family = AF_INET;
    body.ifa_prefixlen = static_cast<unsigned char>(prefixLength);
    body.ifa_index = static_cast<unsigned>(index);
    Message message(RTM_DELADDR, 0, &body, sizeof body);
    message.addIpv4(IFA_LOCAL, address);
    return transact(message);
}

namespace {

rtmsg HostRouteBody() {
    rtmsg body{};
    body.rtm_family = AF_INET;
    body.rtm_dst_len = 32;
    body.rtm_table = RT_TABLE_MAIN;
    body.rtm_protocol = RTPROT_STATIC;
    body.rtm_scope = RT_SCOPE_LINK;
    body.rtm_type = RTN_UNICAST;
    return body;
}

}  // namespace

int RouteNetlink::addHostRoute(int index, std::uint32_t destination, std::uint32_t source) {
    const rtmsg body = HostRouteBody();
    Message message(RTM_NEWROUTE, NLM_F_CREATE | NLM_F_EXCL, &body, sizeof body);
    message.addIpv4(RTA_DST, destination);
    message.addIpv4(RTA_PREFSRC, source);
    message.addU32(RTA_OIF, static_cast<std::uint32_t>(index));
    return transact(message);
}

int RouteNetlink::removeHostRoute(int index, std::uint32_t destination) {
    const rtmsg body = HostRouteBody();
    Message message(RTM_DELROUTE, 0, &body, sizeof body);
    message.addIpv4(RTA_DST, destination);
    message.addU32(RTA_OIF, static_cast<std::uint32_t>(index));
    return transact(message);
}

int RouteNetlink::flushNeighbours(int index) {
    struct Learned {
        std::uint32_t address;
    };
    std::vector<Learned> learned;
    const bool ok = dump(RTM_GETNEIGH, [&](const nlmsghdr* h) {
        if (h->nlmsg_type != RTM_NEWNEIGH || h->nlmsg_len < NLMSG_LENGTH(sizeof(ndmsg))) {
            return;
        }
        const auto* info = static_cast<const ndmsg*>(NLMSG_DATA(h));
        if (info->ndm_family != AF_INET || info->ndm_ifindex != index ||
            (info->ndm_state & (NUD_PERMANENT | NUD_NOARP)) != 0) {
            return;
        }
        const Attributes attributes(
            reinterpret_cast<const rtattr*>(reinterpret_cast<const char*>(info) +
                                            NLMSG_ALIGN(sizeof(ndmsg))),
            static_cast<int>(h->nlmsg_len - NLMSG_LENGTH(sizeof(ndmsg))));
        if (attributes.get(NDA_DST)) {
            learned.push_back({attributes.ipv4(NDA_DST)});
        }
    });
    if (!ok) {
        return -EIO;
    }
    for (const Learned& entry : learned) {
        ndmsg body{};
        body.ndm_family = AF_INET;
        body.ndm_ifindex = index;
        Message message(RTM_DELNEIGH, 0, &body, sizeof body);
        message.addIpv4(NDA_DST, entry.address);
        // One that went away meanwhile is as good as flushed.
        if (const int error = transact(message); error < 0 && error != -ENOENT) {
            return error;
        }
    }
    return 0;
}
