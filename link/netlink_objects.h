#pragma once

// Owning handles for the libnl objects the program uses, so that every path out of a netlink
// operation frees what it allocated. (The network helper links no netlink library.)

#include <netlink/addr.h>
#include <netlink/cache.h>
#include <netlink/netlink.h>
#include <netlink/route/addr.h>
#include <netlink/route/route.h>

#include <memory>

namespace netlink_objects {

struct SocketFree {
    void operator()(nl_sock* sock) const { nl_socket_free(sock); }
};
struct CacheFree {
    void operator()(nl_cache* cache) const { nl_cache_free(cache); }
};
struct AddrFree {
    void operator()(nl_addr* addr) const { nl_addr_put(addr); }
};
struct RtnlAddrFree {
    void operator()(rtnl_addr* addr) const { rtnl_addr_put(addr); }
};
struct RouteFree {
    void operator()(rtnl_route* route) const { rtnl_route_put(route); }
};

using Socket = std::unique_ptr<nl_sock, SocketFree>;
using Cache = std::unique_ptr<nl_cache, CacheFree>;
using Addr = std::unique_ptr<nl_addr, AddrFree>;

}  // namespace netlink_objects
