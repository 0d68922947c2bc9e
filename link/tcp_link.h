#pragma once

// The network link: a TCP connection to the printer's print port, made anew by every open.

#include <netinet/in.h>

#include "link/link.h"
#include "link/net_socket.h"

class TcpLink : public Link {
public:
    using Link::Link;
    ~TcpLink() override { close(); }

    // Closes the connection held, then connects to the settings' printer address on port 9100
    // (up to three attempts, each within the settings' time-out).
    bool open(const LinkSettings& settings) override;
    bool write(const std::uint8_t* bytes, std::int64_t count) override;
    void close() override { NetClose(m_socket); }
    bool isOpen() const override { return m_socket != INVALID_SOCKET; }

    // The address of the last connect (network byte order).
    sockaddr_in address() const { return m_address; }

private:
    SOCKET m_socket = INVALID_SOCKET;
    sockaddr_in m_address{};
};
