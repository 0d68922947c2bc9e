#include "link/tcp_connection.h"

#include "link/status_reading.h"

#include <utility>

TcpConnection::TcpConnection(TcpConnection&& other) noexcept
    : m_socket(std::exchange(other.m_socket, INVALID_SOCKET)),
      m_cancel(other.m_cancel),
      m_address(other.m_address) {}

int TcpConnection::connect(const sockaddr_in& address, timeval timeout) {
    m_address = address;
    return NetConnect(m_socket, address, timeout, m_cancel);
}

int TcpConnection::receiveBefore(std::uint8_t* buffer, int size, Deadline deadline) {
    return ReadBefore(m_socket, buffer, size, deadline, m_cancel);
}

bool TcpConnection::send(const std::uint8_t* bytes, std::int64_t count) {
    return NetSend(m_socket, bytes, count, m_cancel, &m_failure) != -1;
}

bool TcpConnection::stillGoodAfter(std::chrono::milliseconds duration) {
    m_failure = NetWatchForReset(m_socket, duration, m_cancel);
    return m_failure == NetSendFailure::None;
}
