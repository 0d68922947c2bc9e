#include "netadmin/ipv4_interfaces.h"

#include <arpa/inet.h>
#include <linux/capability.h>
#include <linux/if_addr.h>
#include <linux/rtnetlink.h>
#include <netlink/addr.h>
#include <netlink/cache.h>
#include <netlink/netlink.h>
#include <netlink/route/addr.h>
#include <netlink/route/route.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "link/netlink_objects.h"

namespace {

using namespace netlink_objects;

Socket Connect() {
    Socket sock(nl_socket_alloc());
    if (!sock || nl_connect(sock.get(), NETLINK_ROUTE) < 0) {
        return nullptr;
    }
    return sock;
}

// Host-order value of a 4-byte IPv4 nl_addr, nothing for any other.
std::optional<std::uint32_t> HostValue(nl_addr* addr) {
    if (!addr || nl_addr_get_family(addr) != AF_INET || nl_addr_get_len(addr) != 4) {
        return std::nullopt;
    }
    std::uint32_t network = 0;
    std::memcpy(&network, nl_addr_get_binary_addr(addr), sizeof network);
    return ntohl(network);
}

Addr MakeAddr(std::uint32_t hostOrder, int prefixLength) {
    const std::uint32_t network = htonl(hostOrder);
    Addr addr(nl_addr_build(AF_INET, &network, sizeof network));
    if (addr) {
        nl_addr_set_prefixlen(addr.get(), prefixLength);
    }
    return addr;
}

int ChangeAddress(bool add, int ifindex, std::uint32_t address, int prefixLength,
                  std::uint32_t lifetime) {
    Socket sock = Connect();
    std::unique_ptr<rtnl_addr, RtnlAddrFree> request(rtnl_addr_alloc());
    Addr local = MakeAddr(address, prefixLength);
    if (!sock || !request || !local) {
        return -NLE_NOMEM;
    }
    rtnl_addr_set_ifindex(request.get(), ifindex);
    rtnl_addr_set_family(request.get(), AF_INET);
    if (const int error = rtnl_addr_set_local(request.get(), local.get()); error < 0) {
        return error;
    }
    rtnl_addr_set_prefixlen(request.get(), prefixLength);
    if (!add) {
        return rtnl_addr_delete(sock.get(), request.get(), 0);
    }
    if (lifetime != kInfiniteLifetime) {
        rtnl_addr_set_valid_lifetime(request.get(), lifetime);
        rtnl_addr_set_preferred_lifetime(request.get(), lifetime);
    }
    return rtnl_addr_add(sock.get(), request.get(), NLM_F_EXCL);
}

int ChangeDefaultRoute(bool add, int ifindex, std::uint32_t gateway, std::uint32_t metric) {
    Socket sock = Connect();
    std::unique_ptr<rtnl_route, RouteFree> route(rtnl_route_alloc());
    Addr any = MakeAddr(0, 0);
    Addr via = MakeAddr(gateway, 32);
    rtnl_nexthop* hop = rtnl_route_nh_alloc();
    if (!sock || !route || !any || !via || !hop) {
        if (hop) {
            rtnl_route_nh_free(hop);
        }
        return -NLE_NOMEM;
    }
    rtnl_route_set_family(route.get(), AF_INET);
    rtnl_route_set_table(route.get(), RT_TABLE_MAIN);
    rtnl_route_set_dst(route.get(), any.get());
    rtnl_route_set_priority(route.get(), metric);
    rtnl_route_nh_set_ifindex(hop, ifindex);
    rtnl_route_nh_set_gateway(hop, via.get());
    rtnl_route_add_nexthop(route.get(), hop);  // the route owns it now
    if (!add) {
        return rtnl_route_delete(sock.get(), route.get(), 0);
    }
    rtnl_route_set_scope(route.get(), RT_SCOPE_UNIVERSE);
    rtnl_route_set_protocol(route.get(), RTPROT_STATIC);
    return rtnl_route_add(sock.get(), route.get(), NLM_F_EXCL);
}

}  // namespace

std::optional<std::vector<Ipv4Address>> ReadIpv4Addresses() {
    Socket sock = Connect();
    nl_cache* raw = nullptr;
    if (!sock || rtnl_addr_alloc_cache(sock.get(), &raw) < 0 || !raw) {
        return std::nullopt;
    }
    Cache cache(raw);
    std::vector<Ipv4Address> list;
    for (nl_object* object = nl_cache_get_first(raw); object; object = nl_cache_get_next(object)) {
        auto* addr = reinterpret_cast<rtnl_addr*>(object);
        const std::optional<std::uint32_t> local = HostValue(rtnl_addr_get_local(addr));
        if (rtnl_addr_get_family(addr) != AF_INET || !local) {
            continue;
        }
        Ipv4Address entry;
        entry.ifindex = rtnl_addr_get_ifindex(addr);
        entry.address = *local;
        entry.prefixLength = rtnl_addr_get_prefixlen(addr);
        entry.permanent = (rtnl_addr_get_flags(addr) & IFA_F_PERMANENT) != 0;
        entry.validLifetime = rtnl_addr_get_valid_lifetime(addr);
        list.push_back(entry);
    }
    return list;
}

std::optional<std::vector<Ipv4DefaultRoute>> ReadIpv4DefaultRoutes() {
    Socket sock = Connect();
    nl_cache* raw = nullptr;
    if (!sock || rtnl_route_alloc_cache(sock.get(), AF_INET, 0, &raw) < 0 || !raw) {
        return std::nullopt;
    }
    Cache cache(raw);
    std::vector<Ipv4DefaultRoute> list;
    for (nl_object* object = nl_cache_get_first(raw); object; object = nl_cache_get_next(object)) {
        auto* route = reinterpret_cast<rtnl_route*>(object);
        nl_addr* dst = rtnl_route_get_dst(route);
        if (rtnl_route_get_family(route) != AF_INET ||
            rtnl_route_get_table(route) != RT_TABLE_MAIN ||
            rtnl_route_get_type(route) != RTN_UNICAST || (dst && nl_addr_get_prefixlen(dst) != 0) ||
            rtnl_route_get_nnexthops(route) < 1) {
            continue;
        }
        rtnl_nexthop* hop = rtnl_route_nexthop_n(route, 0);
        Ipv4DefaultRoute entry;
        entry.ifindex = rtnl_route_nh_get_ifindex(hop);
        entry.gateway = HostValue(rtnl_route_nh_get_gateway(hop)).value_or(0);
        entry.metric = rtnl_route_get_priority(route);
        list.push_back(entry);
    }
    return list;
}

int AddIpv4Address(int ifindex, std::uint32_t address, int prefixLength, std::uint32_t lifetime) {
    return ChangeAddress(true, ifindex, address, prefixLength, lifetime);
}

int RemoveIpv4Address(int ifindex, std::uint32_t address, int prefixLength) {
    return ChangeAddress(false, ifindex, address, prefixLength, kInfiniteLifetime);
}

int AddIpv4DefaultRoute(int ifindex, std::uint32_t gateway, std::uint32_t metric) {
    return ChangeDefaultRoute(true, ifindex, gateway, metric);
}

int RemoveIpv4DefaultRoute(int ifindex, std::uint32_t gateway, std::uint32_t metric) {
    return ChangeDefaultRoute(false, ifindex, gateway, metric);
}

std::optional<int> PrefixLength(std::uint32_t mask) {
    int length = 0;
    while (length < 32 && (mask & (0x80000000u >> length)) != 0) {
        ++length;
    }
    if (mask != MaskOfPrefix(length)) {
        return std::nullopt;
    }
    return length;
}

std::uint32_t MaskOfPrefix(int prefixLength) {
    return prefixLength <= 0    ? 0
           : prefixLength >= 32 ? 0xFFFFFFFFu
                                : ~(0xFFFFFFFFu >> prefixLength);
}

bool HasNetAdminRight() {
    __user_cap_header_struct header{};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    return (data[CAP_TO_INDEX(CAP_NET_ADMIN)].effective & CAP_TO_MASK(CAP_NET_ADMIN)) != 0;
}
