#pragma once

// Asks on one link who holds an IPv4 address, the way a host checks an address before taking it:
// an ARP request with no sender address, twice, then listening a moment. Any station that
// answers for the address, or probes for it itself, holds it. Needs CAP_NET_RAW (a packet
// socket on the interface).

#include <chrono>
#include <cstdint>
#include <string>

enum class ArpProbeResult { Silent, Answered, Failed };

// `address` host order. On Failed, `error` says why.
ArpProbeResult ProbeArp(int ifindex, std::uint32_t address, std::chrono::milliseconds listen,
                        std::string* error = nullptr);
