#pragma once

// Finding the network printers of a subnet: a connect to the print port of every address, many
// in flight at once, so that a whole /24 takes about one connect time-out; then, for each
// printer that answered, its status on the configuration port (as the status monitor polls it)
// and its real-time status on the print port. A configuration port that answers the connect
// but not the requests takes the monitor's five tries (about 1.5 s).

#include <cstdint>
#include <optional>
#include <vector>

#include "netadmin/printer_status.h"

struct DiscoveredPrinter {
    std::uint32_t address = 0;  // host order
    bool configPortOpen = false;
    std::optional<std::uint32_t> status;         // the configuration port's status value
    std::optional<std::uint8_t> realTimeStatus;  // the print port's answer to 10 04 01
    // The status monitor's lamps for this printer.
    LampStates lamps() const;
};

struct DiscoveryOptions {
    int connectTimeoutMs = 1000;  // per address
    int maxInFlight = 256;        // connects under way at once
    int statusJobs = 128;         // status requests under way at once
    int realTimeReplyMs = 500;    // wait for the print port's status byte
};

// The real-time status request of the print port: 10 04 01.
inline constexpr std::uint8_t kRealTimeStatusRequest[] = {0x10, 0x04, 0x01};

// The host addresses of a subnet (network, prefix length 0..32): without the network and
// broadcast addresses, except for /31 and /32, which have none.
std::vector<std::uint32_t> SubnetHosts(std::uint32_t network, int prefixLength);

// Connects to `port` of every address with at most maxInFlight connects under way, each given
// the time-out from its own start. The connected sockets, in the order of `addresses`; the
// caller closes them.
struct OpenPort {
    std::uint32_t address = 0;
    int socket = -1;
};
std::vector<OpenPort> SweepPort(const std::vector<std::uint32_t>& addresses, std::uint16_t port,
                                const DiscoveryOptions& options);

// The printers among `addresses` (print port open), in address order, with their status.
std::vector<DiscoveredPrinter> DiscoverPrinters(const std::vector<std::uint32_t>& addresses,
                                                const DiscoveryOptions& options);
