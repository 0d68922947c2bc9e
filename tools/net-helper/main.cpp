// tarnwick-net-helper: the one change to the network that reaching a printer in another subnet
// needs (link/printer_path.h), for members of the group tarnwick-net when the program itself
// runs without CAP_NET_ADMIN. It is installed root:tarnwick-net, mode 0750, with the
// capabilities it needs in its permitted set only: each is made effective just for the calls
// that use it. It links no library but the C and C++ runtimes, reads nothing from its
// environment (which it drops first), and answers with its exit status and, on failure, one line
// on standard error.

#include <fcntl.h>
#include <linux/capability.h>
#include <net/if.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "caller_group.h"
#include "capabilities.h"
#include "lease_record.h"
#include "link/printer_path.h"
#include "net_helper_request.h"

namespace {

constexpr char kVersion[] = "tarnwick-net-helper 3.0C\n";
constexpr char kUsage[] =
    "usage: tarnwick-net-helper add IFACE PRINTER SECONDS   (SECONDS: 1..600)\n"
    "       tarnwick-net-helper remove IFACE PRINTER\n"
    "       tarnwick-net-helper flush-neigh IFACE\n"
    "Adds or removes the temporary path to a printer in another subnet: one /32 address and a\n"
    "host route on an Ethernet or Wi-Fi adapter. Only for members of the group tarnwick-net.\n";

std::string Add(const NetHelperRequest& request, int index) {
    LeaseRecords records;
    if (!records.error().empty()) {
        return records.error();
    }
    const std::string key = LeaseRecords::Key(index, PrinterPathLocalAddress(request.printer));
    const std::int64_t now = BootClockSeconds();
    const LeaseDecision decision =
        DecideLease(records.read(key), ::getuid(), now, request.lifetime);
    if (!decision.refusal.empty()) {
        return decision.refusal;
    }
    // The record is written before the change, so that a helper stopped in between leaves an
    // address that is recorded, never one that is not.
    const auto record = [&]() -> std::string {
        if (decision.fresh && !records.write(key, {::getuid(), now})) {
            return "cannot keep the record of the address";
        }
        return {};
    };
    const RaisedCapabilities raised({CAP_NET_ADMIN, CAP_NET_RAW});
    return AddPrinterPath(index, request.printer, decision.lifetime, record);
}

std::string Remove(const NetHelperRequest& request, int index) {
    LeaseRecords records;
    if (!records.error().empty()) {
        return records.error();
    }
    const std::string key = LeaseRecords::Key(index, PrinterPathLocalAddress(request.printer));
    if (std::string refusal = RemovalRefusal(records.read(key), ::getuid(), BootClockSeconds());
        !refusal.empty()) {
        return refusal;
    }
    const RaisedCapabilities raised({CAP_NET_ADMIN});
    return RemovePrinterPath(index, request.printer);
}

std::string Run(const NetHelperRequest& request) {
    const unsigned ifindex = if_nametoindex(request.interfaceName.c_str());
    if (ifindex == 0) {
        return "no interface named " + request.interfaceName;
    }
    const int index = static_cast<int>(ifindex);
    switch (request.operation) {
        case NetHelperRequest::Operation::Add:
            return Add(request, index);
        case NetHelperRequest::Operation::Remove:
            return Remove(request, index);
        case NetHelperRequest::Operation::FlushNeighbours: {
            const RaisedCapabilities raised({CAP_NET_ADMIN});
            return FlushAdapterNeighbours(index);
        }
    }
    return "unknown operation";
}

}  // namespace

int main(int argc, char* argv[]) {
    clearenv();
    // Standard input, output and error open, so no file the helper opens becomes one of them.
    for (int fd = 0; fd < 3; ++fd) {
        if (::fcntl(fd, F_GETFD) < 0 && ::open("/dev/null", O_RDWR) != fd) {
            return 1;
        }
    }
    if (!LowerAllCapabilities()) {
        std::fputs("tarnwick-net-helper: cannot lower its capabilities\n", stderr);
        return 1;
    }
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        std::fputs(kVersion, stdout);
        return 0;
    }
    if (std::string refusal = CallerGroupRefusal(); !refusal.empty()) {
        std::fprintf(stderr, "tarnwick-net-helper: %s\n", refusal.c_str());
        return 1;
    }
    const auto parsed = ParseNetHelperRequest(arguments);
    if (const auto* refusal = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "tarnwick-net-helper: %s\n", refusal->c_str());
        return 2;
    }
    const std::string failure = Run(std::get<NetHelperRequest>(parsed));
    if (!failure.empty()) {
        std::fprintf(stderr, "tarnwick-net-helper: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
