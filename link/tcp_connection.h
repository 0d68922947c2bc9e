#pragma once

// One TCP connection to a printer, on the print port or the configuration port. Printing,
// address assignment, the connection test and the status monitor all talk through it. Every
// wait (connect, send) watches the cancel signal it was given, so another thread can cut it
// short. The socket is closed when the object goes.

#include <netinet/in.h>
#include <sys/time.h>

#include <cstdint>

#include "core/bytes.h"
#include "link/cancel_signal.h"
#include "link/net_socket.h"

class TcpConnection {
public:
    explicit TcpConnection(const CancelSignal* cancel = nullptr) : m_cancel(cancel) {}
    // Takes over a socket already connected by someone else (a sweep of many addresses).
    TcpConnection(SOCKET connected, const CancelSignal* cancel)
        : m_socket(connected), m_cancel(cancel) {}
    ~TcpConnection() { close(); }
    TcpConnection(TcpConnection&& other) noexcept;
    TcpConnection& operator=(TcpConnection&&) = delete;
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Closes what is held, then connects (see NetConnect); a net_connect result.
    int connect(const sockaddr_in& address, timeval timeout);
    bool connected(const sockaddr_in& address, timeval timeout) {
        return connect(address, timeout) == net_connect::kConnected;
    }
    // Every byte out and acknowledged by the peer, or false (peer gone, stalled, cancelled);
    // lastFailure() then says why.
    bool send(const std::uint8_t* bytes, std::int64_t count);
    bool send(const Bytes& bytes) {
        return send(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    }
    // One receive without waiting, as NetRecv.
    int receive(std::uint8_t* buffer, int size) { return NetRecv(m_socket, buffer, size); }
    // Waits until the deadline for bytes and receives what came: the count, 0 when nothing
    // came, -1 when the peer closed, the connection failed or the wait was cancelled.
    int receiveBefore(std::uint8_t* buffer, int size, Deadline deadline);
    void close() { NetClose(m_socket); }
    bool isOpen() const { return m_socket != INVALID_SOCKET; }

    // The address of the last connect (network byte order).
    sockaddr_in address() const { return m_address; }
    NetSendFailure lastFailure() const { return m_failure; }

    // After a successful send: false when the peer resets the connection within duration
    // (it let its stack take the bytes but closed without reading them).
    bool stillGoodAfter(std::chrono::milliseconds duration);

private:
    SOCKET m_socket = INVALID_SOCKET;
    const CancelSignal* m_cancel = nullptr;
    sockaddr_in m_address{};
    NetSendFailure m_failure = NetSendFailure::None;
};
