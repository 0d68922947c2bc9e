#include "tests/support/veth_bench.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <future>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "tests/support/net_namespace.h"

VethBench::VethBench() : m_name("tw-peer-" + std::to_string(::getpid())) {
    RunCommand("ip netns add " + m_name);
    RunCommand(
        "ip link set lo up && ip link add tw0 type veth peer name tw1 && "
        "ip link set tw1 netns " +
        m_name +
        " && ip link set tw0 up && ip addr add 10.0.0.5/24 dev tw0 && "
        "ip route add default via 10.0.0.1 dev tw0");
    inPeer(
        "ip link set lo up && ip link set tw1 up && ip addr add 10.0.0.1/24 dev tw1 && "
        "ip addr add 192.168.123.100/24 dev tw1");
}

VethBench::~VethBench() {
    try {
        RunCommand("ip netns del " + m_name);
    } catch (const std::exception&) {
    }
}

std::string VethBench::inPeer(const std::string& command) const {
    return RunCommand("ip netns exec " + m_name + " sh -c '" + command + "'");
}

std::string InterfaceSnapshot(const std::string& device) {
    std::set<std::string> lines;
    std::istringstream addresses(RunCommand("ip -4 -o addr show dev " + device));
    for (std::string line; std::getline(addresses, line);) {
        std::istringstream words(line);
        std::string index, dev, family, address;
        words >> index >> dev >> family >> address;
        lines.insert("addr " + address);
    }
    std::istringstream routes(RunCommand("ip -4 route show table all dev " + device));
    for (std::string line; std::getline(routes, line);) {
        lines.insert("route " + line);
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

NamespaceListener::NamespaceListener(const std::string& netns, const std::string& address,
                                     std::uint16_t port, Bytes reply)
    : m_reply(std::move(reply)) {
    if (::pipe2(m_wake, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::promise<int> ready;
    std::future<int> listening = ready.get_future();
    m_thread = std::thread([this, netns, address, port, &ready] {
        // Only this thread enters the peer's namespace.
        const int nsFd = ::open(("/run/netns/" + netns).c_str(), O_RDONLY | O_CLOEXEC);
        if (nsFd < 0 || ::setns(nsFd, CLONE_NEWNET) != 0) {
            ready.set_value(-1);
            return;
        }
        ::close(nsFd);
        const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(port);
        ::inet_pton(AF_INET, address.c_str(), &where.sin_addr);
        if (::bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
            ::listen(listener, 8) != 0) {
            ::close(listener);
            ready.set_value(-1);
            return;
        }
        ready.set_value(0);
        serve(listener);
        ::close(listener);
    });
    if (listening.get() != 0) {
        m_thread.join();
        throw std::runtime_error("cannot listen in " + netns);
    }
}

NamespaceListener::~NamespaceListener() {
    m_stop = true;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &byte, 1);
    m_thread.join();
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

Bytes NamespaceListener::received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

std::string NamespaceListener::clients() const {
    std::lock_guard lock(m_mutex);
    return m_clients;
}

void NamespaceListener::serve(int listener) {
    std::vector<int> clients;
    while (!m_stop) {
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
        for (int c : clients) {
            fds.push_back({c, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), 1000) <= 0) {
            continue;
        }
        if (fds[1].revents & POLLIN) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const int client =
                ::accept4(listener, reinterpret_cast<sockaddr*>(&from), &length, SOCK_CLOEXEC);
            if (client >= 0) {
                char text[INET_ADDRSTRLEN] = {};
                ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
                {
                    std::lock_guard lock(m_mutex);
                    m_clients += std::string(text) + " ";
                }
                clients.push_back(client);
                ++m_connections;
            }
        }
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            std::uint8_t buffer[512];
            const ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                ::close(fds[i].fd);
                clients.erase(std::find(clients.begin(), clients.end(), fds[i].fd));
                continue;
            }
            {
                std::lock_guard lock(m_mutex);
                m_received.insert(m_received.end(), buffer, buffer + n);
            }
            if (!m_reply.empty()) {
                ::send(fds[i].fd, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
            }
        }
    }
    for (int c : clients) {
        ::close(c);
    }
}
