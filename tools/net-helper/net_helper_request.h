#pragma once

// What tarnwick-net-helper is asked to do, read strictly from its arguments. Only three
// requests exist:
//
//   add IFACE A.B.C.D/24 SECONDS     an address in a /24 network, living 1..600 seconds
//   remove IFACE A.B.C.D/24          an address with at most 600 s to live (never a permanent
//                                    one, nor a lease with longer to live)
//   flush-neigh IFACE                the learned IPv4 neighbour entries of the interface
//
// Everything else is refused with a one-line reason: other masks, a missing or long lifetime,
// interface names the kernel would not give, addresses that are not a unicast host of a /24
// network, IPv6, extra arguments.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct NetHelperRequest {
    enum class Operation { Add, Remove, FlushNeighbours };
    Operation operation = Operation::Add;
    std::string interfaceName;
    std::uint32_t address = 0;   // host order, first octet most significant
    std::uint32_t lifetime = 0;  // seconds; Add only
};

inline constexpr int kNetHelperPrefixLength = 24;
inline constexpr std::uint32_t kNetHelperMaxLifetime = 600;

// The request, or the reason it is refused. `arguments` excludes the program name.
std::variant<NetHelperRequest, std::string> ParseNetHelperRequest(
    const std::vector<std::string>& arguments);
