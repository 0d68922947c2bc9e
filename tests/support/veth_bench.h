#pragma once

// A bench for the network administration, inside a namespace run (net_namespace.h): this side,
// the tool's, has the veth end "tw0" with 10.0.0.5/24 and a default route through 10.0.0.1;
// the other end "tw1" sits in a second, named namespace holding 10.0.0.1/24 and, for a printer
// in another network, 192.168.123.100/24. Neither touches the machine's own interfaces.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "core/bytes.h"

class VethBench {
public:
    // Sets the bench up; throws std::runtime_error when a command fails.
    VethBench();
    // Removes the named namespace (the veth pair goes with it).
    ~VethBench();
    VethBench(const VethBench&) = delete;
    VethBench& operator=(const VethBench&) = delete;

    const std::string& peerNamespace() const { return m_name; }
    // Runs a command inside the peer's namespace.
    std::string inPeer(const std::string& command) const;

private:
    std::string m_name;
};

// The IPv4 addresses (with flags and lifetimes left out) and every IPv4 route of an interface,
// one per line, sorted: what must be the same before and after a temporary change.
std::string InterfaceSnapshot(const std::string& device);

// A TCP listener in the peer's namespace, served by a thread that entered it: records what
// each connection sends and answers every read with `reply` (empty: no answer).
class NamespaceListener {
public:
    NamespaceListener(const std::string& netns, const std::string& address, std::uint16_t port,
                      Bytes reply = {});
    ~NamespaceListener();
    NamespaceListener(const NamespaceListener&) = delete;
    NamespaceListener& operator=(const NamespaceListener&) = delete;

    Bytes received() const;
    int connections() const { return m_connections.load(); }
    // The address each connection came from, in order ("192.168.123.253 ").
    std::string clients() const;

private:
    void serve(int listener);

    Bytes m_reply;
    mutable std::mutex m_mutex;
    Bytes m_received;
    std::string m_clients;
    std::atomic<int> m_connections{0};
    std::atomic<bool> m_stop{false};
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};
