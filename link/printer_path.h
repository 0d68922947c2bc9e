#pragma once

// The one change to the machine's network that reaching a printer in another subnet needs, and
// the rules it obeys, whoever makes it (the program itself when it holds CAP_NET_ADMIN, or
// tarnwick-net-helper for it):
//
// - the adapter is an Ethernet or Wi-Fi adapter that is up: no loopback, bridge or bridge
//   port, bond, tunnel, VPN or other virtual device (judged by the kernel's link type and kind
//   and by sysfs). A veth counts as Ethernet: it is the adapter of a container or namespace;
// - the printer has a private address (10/8, 172.16/12, 192.168/16) in a network the machine
//   has no address and no route in, not counting default routes;
// - the printer answers an ARP probe on that adapter, and nobody answers for the local address
//   (host 253 of the printer's /24, or 254 when the printer is 253);
// - the change is one /32 local address with our label, living at most 600 s, and one host
//   route to the printer from it; an adapter holds at most one such address.
//
// Addresses are host order (first octet most significant).

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/route_netlink.h"

inline constexpr std::uint32_t kPrinterPathMaxLifetime = 600;
inline constexpr char kPrinterPathLabel[] = "tarnwick";

// The local address the path to this printer uses.
std::uint32_t PrinterPathLocalAddress(std::uint32_t printer);

// What sysfs tells about an interface beyond its link kind.
struct AdapterSysfs {
    bool bridge = false;  // bridge/, brport/ or bonding/
    bool tunnel = false;  // tun_flags
};
AdapterSysfs ReadAdapterSysfs(const NetInterface& adapter);

// Empty when the adapter may carry a printer path, else why not.
std::string AdapterRefusal(const NetInterface& adapter, const AdapterSysfs& sysfs);

// Empty when the printer's network is free for a path on adapter `index`, else why not.
std::string NetworkRefusal(const std::vector<NetAddress>& addresses,
                           const std::vector<NetRoute>& routes, int index, std::uint32_t printer);

// The labelled address the adapter holds, or nothing.
const NetAddress* PrinterPathAddress(const std::vector<NetAddress>& addresses, int index);

// Checks every rule, then adds the address and the route. Empty on success, else why not
// (nothing is changed then). `lifetime` 1..600 s. `beforeChange`, when given, runs once every
// rule holds, just before the change, and stops it by returning a reason.
std::string AddPrinterPath(int index, std::uint32_t printer, std::uint32_t lifetime,
                           const std::function<std::string()>& beforeChange = {},
                           std::chrono::milliseconds arpListen = std::chrono::milliseconds(900));

// Removes the path to this printer: only a labelled /32 address the adapter holds.
std::string RemovePrinterPath(int index, std::uint32_t printer);

// Flushes the learned neighbours of an adapter that may carry a printer path.
std::string FlushAdapterNeighbours(int index);
