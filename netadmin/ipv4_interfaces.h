#pragma once

// The IPv4 side of the machine's interfaces as the kernel's routing netlink gives it: the
// addresses of every interface, the default routes, and adding or removing one named address or
// one named default route. Addresses are host order (first octet most significant).

#include <cstdint>
#include <optional>
#include <vector>

// An address is kept for ever unless it carries a lifetime; the kernel writes "for ever" as this.
inline constexpr std::uint32_t kInfiniteLifetime = 0xFFFFFFFFu;

struct Ipv4Address {
    int ifindex = 0;
    std::uint32_t address = 0;
    int prefixLength = 0;
    bool permanent = true;  // set up by hand, as opposed to learned (DHCP, autoconfiguration)
    std::uint32_t validLifetime = kInfiniteLifetime;  // seconds
};

struct Ipv4DefaultRoute {
    int ifindex = 0;
    std::uint32_t gateway = 0;  // 0: none (a route straight onto the link)
    std::uint32_t metric = 0;
};

// Every IPv4 address in the kernel's order (per interface, its primary address first);
// nothing when the table cannot be read.
std::optional<std::vector<Ipv4Address>> ReadIpv4Addresses();

// The default routes of the main table, in the kernel's order (lowest metric first).
std::optional<std::vector<Ipv4DefaultRoute>> ReadIpv4DefaultRoutes();

// Adds the address with a lifetime in seconds (kInfiniteLifetime: none). Fails when the
// interface already holds it. 0 on success, else a negative libnl error.
int AddIpv4Address(int ifindex, std::uint32_t address, int prefixLength, std::uint32_t lifetime);

// Removes exactly this address of this interface (the kernel would take an address request
// without a local address as "the first one"). 0 on success, else a negative libnl error.
int RemoveIpv4Address(int ifindex, std::uint32_t address, int prefixLength);

// Adds or removes the default route through gateway on the interface with that metric.
int AddIpv4DefaultRoute(int ifindex, std::uint32_t gateway, std::uint32_t metric);
int RemoveIpv4DefaultRoute(int ifindex, std::uint32_t gateway, std::uint32_t metric);

// Prefix length of a mask such as 255.255.255.0; nothing for a mask with holes.
std::optional<int> PrefixLength(std::uint32_t mask);
std::uint32_t MaskOfPrefix(int prefixLength);

// Whether this process may change the interfaces (CAP_NET_ADMIN in its effective set).
bool HasNetAdminRight();
