#include "netadmin/local_host_address.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "netadmin/ipv4_interfaces.h"

namespace {

bool IsUpAndNotLoopback(int ifindex) {
    char name[IF_NAMESIZE] = {};
    if (!::if_indextoname(static_cast<unsigned>(ifindex), name)) {
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    ifreq request{};
    std::memcpy(request.ifr_name, name, sizeof name);
    const bool known = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    ::close(fd);
    return known && (request.ifr_flags & IFF_UP) != 0 && (request.ifr_flags & IFF_LOOPBACK) == 0;
}

}  // namespace

quint32 LocalHostAddress() {
    const auto addresses = ReadIpv4Addresses();
    if (!addresses) {
        return 0;
    }
    std::vector<Ipv4Address> usable;
    for (const Ipv4Address& entry : *addresses) {
        if (IsUpAndNotLoopback(entry.ifindex)) {
            usable.push_back(entry);
        }
    }
    if (usable.empty()) {
        return 0;
    }
    if (const auto routes = ReadIpv4DefaultRoutes(); routes && !routes->empty()) {
        for (const Ipv4Address& entry : usable) {
            if (entry.ifindex == routes->front().ifindex) {
                return entry.address;
            }
        }
    }
    return usable.front().address;
}
