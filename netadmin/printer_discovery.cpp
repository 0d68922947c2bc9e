#include "netadmin/printer_discovery.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>

#include "core/program_state.h"
#include "netadmin/status_poll.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Attempt {
    std::size_t index = 0;  // into the addresses
    int socket = -1;
    Clock::time_point deadline;
};

// Starts a non-blocking connect. The socket when it is under way or done, -1 when it failed at
// once; `connected` tells a finished connect apart.
int StartConnect(std::uint32_t address, std::uint16_t port, bool& connected, bool& outOfFiles) {
    connected = false;
    outOfFiles = false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        outOfFiles = errno == EMFILE || errno == ENFILE;
        return -1;
    }
    const sockaddr_in target = MakeSocketAddress(port, address);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
        connected = true;
        return fd;
    }
    if (errno == EINPROGRESS) {
        return fd;
    }
    ::close(fd);
    return -1;
}

bool ConnectSucceeded(int fd) {
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// Asks the print port for its real-time status on the connection the sweep left open.
std::optional<std::uint8_t> RealTimeStatus(int fd, int replyMs) {
    const ssize_t sent =
        ::send(fd, kRealTimeStatusRequest, sizeof kRealTimeStatusRequest, MSG_NOSIGNAL);
    if (sent != static_cast<ssize_t>(sizeof kRealTimeStatusRequest)) {
        return std::nullopt;
    }
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, replyMs) <= 0) {
        return std::nullopt;
    }
    std::uint8_t reply = 0;
    if (::recv(fd, &reply, 1, 0) != 1) {
        return std::nullopt;
    }
    return reply;
}

}  // namespace

LampStates DiscoveredPrinter::lamps() const {
    StatusPoll poll;
    poll.connected = configPortOpen;
    poll.status = status;
    return poll.lamps();
}

std::vector<std::uint32_t> SubnetHosts(std::uint32_t network, int prefixLength) {
    prefixLength = std::clamp(prefixLength, 0, 32);
    const std::uint64_t size = std::uint64_t{1} << (32 - prefixLength);
    const std::uint32_t first = network & static_cast<std::uint32_t>(~(size - 1) & 0xFFFFFFFFu);
    std::vector<std::uint32_t> hosts;
    const std::uint64_t skip = size > 2 ? 1 : 0;
    hosts.reserve(static_cast<std::size_t>(size - 2 * skip));
    for (std::uint64_t n = skip; n < size - skip; ++n) {
        hosts.push_back(static_cast<std::uint32_t>(first + n));
    }
    return hosts;
}

std::vector<OpenPort> SweepPort(const std::vector<std::uint32_t>& addresses, std::uint16_t port,
                                const DiscoveryOptions& options) {
    const auto timeout = std::chrono::milliseconds(std::max(options.connectTimeoutMs, 1));
    const std::size_t limit = static_cast<std::size_t>(std::max(options.maxInFlight, 1));
    std::vector<int> open(addresses.size(), -1);
    std::vector<Attempt> inFlight;
    std::size_t next = 0;
    while (next < addresses.size() || !inFlight.empty()) {
        // Keep the window full; when descriptors run out, wait for those under way.
        while (next < addresses.size() && inFlight.size() < limit) {
            bool connected = false;
            bool outOfFiles = false;
            const int fd = StartConnect(addresses[next], port, connected, outOfFiles);
            if (outOfFiles && !inFlight.empty()) {
                break;
            }
            if (fd >= 0 && connected) {
                open[next] = fd;
            } else if (fd >= 0) {
                inFlight.push_back({next, fd, Clock::now() + timeout});
            }
            ++next;
        }
        if (inFlight.empty()) {
            continue;
        }
        std::vector<pollfd> waiting;
        waiting.reserve(inFlight.size());
        Clock::time_point soonest = inFlight.front().deadline;
        for (const Attempt& attempt : inFlight) {
            waiting.push_back({attempt.socket, POLLOUT, 0});
            soonest = std::min(soonest, attempt.deadline);
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now());
        const int ready = ::poll(waiting.data(), waiting.size(),
                                 static_cast<int>(std::max<std::int64_t>(wait.count(), 0)));
        if (ready < 0 && errno != EINTR) {
            break;
        }
        const Clock::time_point now = Clock::now();
        std::vector<Attempt> still;
        for (std::size_t i = 0; i < inFlight.size(); ++i) {
            const Attempt& attempt = inFlight[i];
            if (ready > 0 && waiting[i].revents != 0) {
                if (ConnectSucceeded(attempt.socket)) {
                    open[attempt.index] = attempt.socket;
                } else {
                    ::close(attempt.socket);
                }
            } else if (now >= attempt.deadline) {
                ::close(attempt.socket);
            } else {
                still.push_back(attempt);
            }
        }
        inFlight.swap(still);
    }
    for (const Attempt& attempt : inFlight) {  // only after a failed poll
        ::close(attempt.socket);
    }
    std::vector<OpenPort> result;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        if (open[i] >= 0) {
            result.push_back({addresses[i], open[i]});
        }
    }
    return result;
}

std::vector<DiscoveredPrinter> DiscoverPrinters(const std::vector<std::uint32_t>& addresses,
                                                const DiscoveryOptions& options) {
    const std::vector<OpenPort> found = SweepPort(addresses, kPrintPort, options);
    std::vector<std::uint32_t> foundAddresses;
    for (const OpenPort& open : found) {
        foundAddresses.push_back(open.address);
    }
    const std::vector<OpenPort> config = SweepPort(foundAddresses, kConfigPort, options);

    std::vector<DiscoveredPrinter> printers(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        printers[i].address = found[i].address;
    }
    // Two tasks a printer, each on a connection of its own: the real-time status on the print
    // port, and the status polls on the configuration port where it is open.
    std::vector<std::function<void()>> tasks;
    for (std::size_t i = 0, c = 0; i < found.size(); ++i) {
        DiscoveredPrinter& printer = printers[i];
        const int printSocket = found[i].socket;
        tasks.push_back([&printer, printSocket, &options] {
            printer.realTimeStatus = RealTimeStatus(printSocket, options.realTimeReplyMs);
            ::close(printSocket);
        });
        if (c < config.size() && config[c].address == printer.address) {
            const int configSocket = config[c++].socket;
            printer.configPortOpen = true;
            tasks.push_back([&printer, configSocket] {
                printer.status = PollConnectedPrinter(TcpConnection(configSocket, nullptr)).status;
            });
        }
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < tasks.size();) {
            tasks[i]();
        }
    };
    std::vector<std::thread> workers;
    const std::size_t jobs =
        std::min(tasks.size(), static_cast<std::size_t>(std::max(options.statusJobs, 1)));
    for (std::size_t i = 0; i < jobs; ++i) {
        workers.emplace_back(work);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    return printers;
}
