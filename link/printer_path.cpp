#include "link/printer_path.h"

#include <linux/rtnetlink.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "link/arp_probe.h"

namespace {

constexpr unsigned kLowerUp = 0x10000;  // IFF_LOWER_UP: the link has a carrier

std::string Quad(std::uint32_t a) {
    return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) + "." +
           std::to_string((a >> 8) & 0xFF) + "." + std::to_string(a & 0xFF);
}

std::uint32_t Mask(int prefixLength) {
    return prefixLength <= 0 ? 0 : ~std::uint32_t(0) << (32 - std::min(prefixLength, 32));
}

bool Contains(std::uint32_t network, int prefixLength, std::uint32_t address) {
    return ((network ^ address) & Mask(prefixLength)) == 0;
}

bool IsPrivate(std::uint32_t a) {
    return (a >> 24) == 10 || (a >> 20) == 0xAC1 || (a >> 16) == 0xC0A8;
}

std::string Errno(int error) {
    return std::strerror(error < 0 ? -error : error);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The adapter and the machine's addresses and routes, read in one go.
struct Snapshot {
    std::string error;
    NetInterface adapter;
    std::vector<NetAddress> addresses;
    std::vector<NetRoute> routes;
};

Snapshot ReadSnapshot(RouteNetlink& netlink, int index) {
    Snapshot s;
    if (const int error = netlink.open(); error < 0) {
        s.error = "cannot open the routing netlink: " + Errno(error);
        return s;
    }
    const auto interfaces = netlink.interfaces();
    const auto addresses = netlink.addresses();
    const auto routes = netlink.routes();
    if (!interfaces || !addresses || !routes) {
        s.error = "cannot read the interfaces, addresses and routes";
        return s;
    }
    bool found = false;
    for (const NetInterface& i : *interfaces) {
        if (i.index == index) {
            s.adapter = i;
            found = true;
        }
    }
    if (!found) {
        s.error = "no such interface";
    }
    s.addresses = *addresses;
    s.routes = *routes;
    return s;
}

// The same, and why the adapter may not carry a printer path, if it may not.
Snapshot ReadEligibleAdapter(RouteNetlink& netlink, int index) {
    Snapshot s = ReadSnapshot(netlink, index);
    if (s.error.empty()) {
        s.error = AdapterRefusal(s.adapter, ReadAdapterSysfs(s.adapter));
    }
    return s;
}

}  // namespace

std::uint32_t PrinterPathLocalAddress(std::uint32_t printer) {
    return (printer & 0xFFFFFF00u) | ((printer & 0xFF) == 253 ? 254 : 253);
}

AdapterSysfs ReadAdapterSysfs(const NetInterface& adapter) {
    AdapterSysfs sysfs;
    const std::string dir = "/sys/class/net/" + adapter.name;
    // sysfs shows the interfaces of the namespace it was mounted in: trust it only when it
    // names the same interface.
    std::ifstream indexFile(dir + "/ifindex");
    int index = 0;
    if (adapter.name.empty() || adapter.name.find('/') != std::string::npos ||
        !(indexFile >> index) || index != adapter.index) {
        return sysfs;
    }
    sysfs.bridge = Exists(dir + "/bridge") || Exists(dir + "/brport") || Exists(dir + "/bonding");
    sysfs.tunnel = Exists(dir + "/tun_flags");
    return sysfs;
}

std::string AdapterRefusal(const NetInterface& adapter, const AdapterSysfs& sysfs) {
    const std::string name = "\"" + adapter.name + "\" ";
    if (adapter.type == ARPHRD_LOOPBACK || (adapter.flags & IFF_LOOPBACK) != 0) {
        return name + "is the loopback device, not a network adapter";
    }
    if (adapter.kind == "bridge" || adapter.kind == "bond" || sysfs.bridge || adapter.master != 0) {
        return name + "is a bridge, a bond or a port of one, not a network adapter";
    }
    if (adapter.type != ARPHRD_ETHER || sysfs.tunnel ||
        (adapter.flags & (IFF_POINTOPOINT | IFF_NOARP)) != 0 ||
        !(adapter.kind.empty() || adapter.kind == "veth")) {
        return name + "is a tunnel, VPN or virtual device, not an Ethernet or Wi-Fi adapter";
    }
    if ((adapter.flags & IFF_UP) == 0 || (adapter.flags & kLowerUp) == 0) {
        return name + "is not up";
    }
    return {};
}

std::string NetworkRefusal(const std::vector<NetAddress>& addresses,
                           const std::vector<NetRoute>& routes, int index, std::uint32_t printer) {
    const std::uint32_t host = printer & 0xFF;
    if (!IsPrivate(printer) || host == 0 || host == 255) {
        return "the printer address " + Quad(printer) +
               " is not a host address of a private network (10/8, 172.16/12, 192.168/16)";
    }
    const std::uint32_t local = PrinterPathLocalAddress(printer);
    if (PrinterPathAddress(addresses, index) != nullptr) {
        return "the adapter already holds a temporary printer address";
    }
    for (const NetAddress& a : addresses) {
        if (Contains(a.address, a.prefixLength, printer) ||
            Contains(a.address, a.prefixLength, local)) {
            return "the machine already has an address in that network (" + Quad(a.address) + "/" +
                   std::to_string(a.prefixLength) + ")";
        }
    }
    for (const NetRoute& r : routes) {
        // The local table holds the machine's own addresses, checked above.
        if (r.table == RT_TABLE_LOCAL || r.prefixLength == 0) {
            continue;
        }
        if (Contains(r.destination, r.prefixLength, printer) ||
            Contains(r.destination, r.prefixLength, local)) {
            return "the machine already has a route to that network (" + Quad(r.destination) + "/" +
                   std::to_string(r.prefixLength) + ")";
        }
    }
    return {};
}

const NetAddress* PrinterPathAddress(const std::vector<NetAddress>& addresses, int index) {
    for (const NetAddress& a : addresses) {
        if (a.index == index && a.label == kPrinterPathLabel) {
            return &a;
        }
    }
    return nullptr;
}

std::string AddPrinterPath(int index, std::uint32_t printer, std::uint32_t lifetime,
                           const std::function<std::string()>& beforeChange,
                           std::chrono::milliseconds arpListen) {
    if (lifetime == 0 || lifetime > kPrinterPathMaxLifetime) {
        return "the lifetime must be 1 to 600 seconds";
    }
    RouteNetlink netlink;
    const Snapshot s = ReadEligibleAdapter(netlink, index);
    if (!s.error.empty()) {
        return s.error;
    }
    if (std::string refusal = NetworkRefusal(s.addresses, s.routes, index, printer);
        !refusal.empty()) {
        return refusal;
    }
    const std::uint32_t local = PrinterPathLocalAddress(printer);
    std::string error;
    switch (ProbeArp(index, printer, arpListen, &error)) {
        case ArpProbeResult::Failed:
            return error;
        case ArpProbeResult::Silent:
            return "no printer answers for " + Quad(printer) + " on \"" + s.adapter.name + "\"";
        case ArpProbeResult::Answered:
            break;
    }
    switch (ProbeArp(index, local, arpListen, &error)) {
        case ArpProbeResult::Failed:
            return error;
        case ArpProbeResult::Answered:
            return "another station already uses " + Quad(local);
        case ArpProbeResult::Silent:
            break;
    }
    if (beforeChange) {
        if (std::string refusal = beforeChange(); !refusal.empty()) {
            return refusal;
        }
    }
    if (const int e = netlink.addAddress(index, local, 32, kPrinterPathLabel, lifetime); e < 0) {
        return "cannot add " + Quad(local) + ": " + Errno(e);
    }
    if (const int e = netlink.addHostRoute(index, printer, local); e < 0) {
        netlink.removeAddress(index, local, 32);
        return "cannot add the route to " + Quad(printer) + ": " + Errno(e);
    }
    return {};
}

std::string RemovePrinterPath(int index, std::uint32_t printer) {
    RouteNetlink netlink;
    const Snapshot s = ReadSnapshot(netlink, index);
    if (!s.error.empty()) {
        return s.error;
    }
    const std::uint32_t local = PrinterPathLocalAddress(printer);
    const NetAddress* ours = PrinterPathAddress(s.addresses, index);
    if (!ours || ours->address != local || ours->prefixLength != 32) {
        return "the adapter holds no temporary printer address " + Quad(local);
    }
    // The route leaves with its source address; removing it first keeps the order plain.
    netlink.removeHostRoute(index, printer);
    if (const int e = netlink.removeAddress(index, local, 32); e < 0) {
        return "cannot remove " + Quad(local) + ": " + Errno(e);
    }
    return {};
}

std::string FlushAdapterNeighbours(int index) {
    RouteNetlink netlink;
    const Snapshot s = ReadEligibleAdapter(netlink, index);
    if (!s.error.empty()) {
        return s.error;
    }
    const int e = netlink.flushNeighbours(index);
    return e < 0 ? "cannot flush the neighbour table: " + Errno(e) : std::string();
}
