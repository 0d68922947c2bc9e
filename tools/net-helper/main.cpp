// tarnwick-net-helper: the three interface changes Tarnwick needs for a printer in another
// network, for a program that runs without CAP_NET_ADMIN. Installed with only that capability;
// it reads nothing but its arguments (no environment, no files, no shell) and answers with its
// exit status and, on failure, one line on standard error.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "net_helper_ops.h"
#include "net_helper_request.h"

namespace {

constexpr char kVersion[] = "tarnwick-net-helper 3.0C\n";
constexpr char kUsage[] =
    "usage: tarnwick-net-helper add IFACE A.B.C.D/24 SECONDS   (SECONDS: 1..600)\n"
    "       tarnwick-net-helper remove IFACE A.B.C.D/24        (only an address with a lifetime)\n"
    "       tarnwick-net-helper flush-neigh IFACE\n";

}  // namespace

int main(int argc, char* argv[]) {
    // Nothing from the caller's environment is used; dropping it keeps libraries from reading
    // any of it either.
    clearenv();
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        std::fputs(kVersion, stdout);
        return 0;
    }
    const auto parsed = ParseNetHelperRequest(arguments);
    if (const auto* refusal = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "tarnwick-net-helper: %s\n", refusal->c_str());
        return 2;
    }
    const std::string failure = RunNetHelperRequest(std::get<NetHelperRequest>(parsed));
    if (!failure.empty()) {
        std::fprintf(stderr, "tarnwick-net-helper: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
