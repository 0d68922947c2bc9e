#pragma once

// A small client of the kernel's routing netlink (NETLINK_ROUTE) over a plain socket, without a
// library: reads the interfaces, IPv4 addresses and routes, and adds or removes one labelled
// address, one host route, or an interface's learned neighbours. The network helper runs with a
// capability, so this code reads nothing but its arguments and the kernel's answers.
// Addresses are host order (first octet most significant).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct NetInterface {
    int index = 0;
    std::string name;
    unsigned type = 0;   // ARPHRD_*
    unsigned flags = 0;  // IFF_*
    int master = 0;      // the bridge or bond it is a port of, 0: none
    std::string kind;    // the driver's link kind ("bridge", "veth", "tun"); empty for hardware
};

struct NetAddress {
    int index = 0;
    std::uint32_t address = 0;
    int prefixLength = 0;
    std::string label;
    std::uint32_t validLifetime = 0xFFFFFFFFu;  // seconds; all ones: for ever
};

struct NetRoute {
    std::uint32_t table = 0;
    std::uint8_t type = 0;  // RTN_*
    std::uint32_t destination = 0;
    int prefixLength = 0;
    int outIndex = 0;
    std::uint32_t source = 0;  // preferred source, 0: none
};

class RouteNetlink {
public:
    RouteNetlink() = default;
    ~RouteNetlink();
    RouteNetlink(const RouteNetlink&) = delete;
    RouteNetlink& operator=(const RouteNetlink&) = delete;

    // 0, or the negative errno of socket() or bind().
    int open();

    std::optional<std::vector<NetInterface>> interfaces();
    std::optional<std::vector<NetAddress>> addresses();
    std::optional<std::vector<NetRoute>> routes();  // every table

    // The changes: 0 on success, else the kernel's negative errno.
    int addAddress(int index, std::uint32_t address, int prefixLength, const std::string& label,
                   std::uint32_t lifetime);
    int removeAddress(int index, std::uint32_t address, int prefixLength);
    // A route to one host straight onto the link, leaving from `source`.
    int addHostRoute(int index, std::uint32_t destination, std::uint32_t source);
    int removeHostRoute(int index, std::uint32_t destination);
    // Deletes the IPv4 neighbours the interface learned (not permanent or static ones).
    int flushNeighbours(int index);

private:
    struct Message;
    int transact(Message& message);
    template <typename Parse>
    bool dump(std::uint16_t type, Parse&& parse);

    int m_fd = -1;
    std::uint32_t m_sequence = 0;
};
