#include "net_helper_ops.h"

#include <arpa/inet.h>
#include <linux/if_addr.h>
#include <linux/neighbour.h>
#include <net/if.h>
#include <netlink/addr.h>
#include <netlink/cache.h>
#include <netlink/errno.h>
#include <netlink/netlink.h>
#include <netlink/route/addr.h>
#include <netlink/route/neighbour.h>

#include <cstring>
#include <memory>
#include <vector>

#include "link/netlink_objects.h"

namespace {

using namespace netlink_objects;

constexpr std::uint32_t kForever = 0xFFFFFFFFu;

std::string Failure(const char* what, int error) {
    return std::string(what) + ": " + nl_geterror(error);
}

bool SameIpv4(nl_addr* addr, std::uint32_t hostOrder) {
    const std::uint32_t network = htonl(hostOrder);
    return addr && nl_addr_get_family(addr) == AF_INET && nl_addr_get_len(addr) == 4 &&
           std::memcmp(nl_addr_get_binary_addr(addr), &network, 4) == 0;
}

std::string ChangeAddress(nl_sock* sock, int ifindex, const NetHelperRequest& request) {
    std::unique_ptr<rtnl_addr, RtnlAddrFree> change(rtnl_addr_alloc());
    const std::uint32_t network = htonl(request.address);
    Addr local(nl_addr_build(AF_INET, &network, sizeof network));
    if (!change || !local) {
        return "out of memory";
    }
    nl_addr_set_prefixlen(local.get(), kNetHelperPrefixLength);
    rtnl_addr_set_ifindex(change.get(), ifindex);
    rtnl_addr_set_family(change.get(), AF_INET);
    if (const int error = rtnl_addr_set_local(change.get(), local.get()); error < 0) {
        return Failure("cannot build the address", error);
    }
    rtnl_addr_set_prefixlen(change.get(), kNetHelperPrefixLength);
    if (request.operation == NetHelperRequest::Operation::Remove) {
        const int error = rtnl_addr_delete(sock, change.get(), 0);
        return error < 0 ? Failure("cannot remove the address", error) : std::string();
    }
    rtnl_addr_set_valid_lifetime(change.get(), request.lifetime);
    rtnl_addr_set_preferred_lifetime(change.get(), request.lifetime);
    const int error = rtnl_addr_add(sock, change.get(), NLM_F_EXCL);
    return error < 0 ? Failure("cannot add the address", error) : std::string();
}

// Only an address with a lifetime of at most 600 s may go: one this helper could have added.
std::string CheckRemovable(nl_sock* sock, int ifindex, const NetHelperRequest& request) {
    nl_cache* raw = nullptr;
    if (const int error = rtnl_addr_alloc_cache(sock, &raw); error < 0 || !raw) {
        return Failure("cannot read the addresses", error);
    }
    Cache cache(raw);
    for (nl_object* object = nl_cache_get_first(raw); object; object = nl_cache_get_next(object)) {
        auto* addr = reinterpret_cast<rtnl_addr*>(object);
        if (rtnl_addr_get_family(addr) != AF_INET || rtnl_addr_get_ifindex(addr) != ifindex ||
            rtnl_addr_get_prefixlen(addr) != kNetHelperPrefixLength ||
            !SameIpv4(rtnl_addr_get_local(addr), request.address)) {
            continue;
        }
        const std::uint32_t lifetime = rtnl_addr_get_valid_lifetime(addr);
        if ((rtnl_addr_get_flags(addr) & IFA_F_PERMANENT) != 0 || lifetime == kForever) {
            return "refused: the address is permanent";
        }
        // A lease with a longer life left (DHCP) is not one this helper added.
        if (lifetime > kNetHelperMaxLifetime) {
            return "refused: the address lives longer than 600 seconds";
        }
        return {};
    }
    return "the interface does not hold that address";
}

std::string FlushNeighbours(nl_sock* sock, int ifindex) {
    nl_cache* raw = nullptr;
    if (const int error = rtnl_neigh_alloc_cache(sock, &raw); error < 0 || !raw) {
        return Failure("cannot read the neighbour table", error);
    }
    Cache cache(raw);
    std::vector<rtnl_neigh*> learned;
    for (nl_object* object = nl_cache_get_first(raw); object; object = nl_cache_get_next(object)) {
        auto* neigh = reinterpret_cast<rtnl_neigh*>(object);
        const int state = rtnl_neigh_get_state(neigh);
        if (rtnl_neigh_get_family(neigh) == AF_INET && rtnl_neigh_get_ifindex(neigh) == ifindex &&
            state >= 0 && !(state & (NUD_PERMANENT | NUD_NOARP))) {
            learned.push_back(neigh);
        }
    }
    for (rtnl_neigh* neigh : learned) {
        // One that went away meanwhile is as good as flushed.
        if (const int error = rtnl_neigh_delete(sock, neigh, 0);
            error < 0 && error != -NLE_OBJ_NOTFOUND) {
            return Failure("cannot flush the neighbour table", error);
        }
    }
    return {};
}

}  // namespace

std::string RunNetHelperRequest(const NetHelperRequest& request) {
    const unsigned ifindex = if_nametoindex(request.interfaceName.c_str());
    if (ifindex == 0) {
        return "no interface named " + request.interfaceName;
    }
    Socket sock(nl_socket_alloc());
    if (!sock) {
        return "out of memory";
    }
    if (const int error = nl_connect(sock.get(), NETLINK_ROUTE); error < 0) {
        return Failure("cannot open the routing netlink", error);
    }
    const int index = static_cast<int>(ifindex);
    switch (request.operation) {
        case NetHelperRequest::Operation::Add:
            return ChangeAddress(sock.get(), index, request);
        case NetHelperRequest::Operation::Remove:
            if (std::string refused = CheckRemovable(sock.get(), index, request);
                !refused.empty()) {
                return refused;
            }
            return ChangeAddress(sock.get(), index, request);
        case NetHelperRequest::Operation::FlushNeighbours:
            return FlushNeighbours(sock.get(), index);
    }
    return "unknown operation";
}
