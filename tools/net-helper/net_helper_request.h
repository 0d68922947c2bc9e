#pragma once

// What tarnwick-net-helper is asked to do, read strictly from its arguments. Only three
// requests exist:
//
//   add IFACE PRINTER SECONDS   a path to the printer at address PRINTER (link/printer_path.h):
//                               one /32 local address and a host route, 1..600 seconds
//   remove IFACE PRINTER        that path again
//   flush-neigh IFACE           the learned IPv4 neighbour entries of the interface
//
// Everything else is refused with a one-line reason: addresses not written A.B.C.D, lifetimes
// outside 1..600, interface names the kernel would not give, extra arguments.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct NetHelperRequest {
    enum class Operation { Add, Remove, FlushNeighbours };
    Operation operation = Operation::Add;
    std::string interfaceName;
    std::uint32_t printer = 0;   // host order, first octet most significant
    std::uint32_t lifetime = 0;  // seconds; Add only
};

// The request, or the reason it is refused. `arguments` excludes the program name.
std::variant<NetHelperRequest, std::string> ParseNetHelperRequest(
    const std::vector<std::string>& arguments);
