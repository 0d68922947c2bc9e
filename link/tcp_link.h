#pragma once

// The network link: a TCP connection to the printer's print port, made anew by every open.

#include <netinet/in.h>

#include "link/link.h"
#include "link/tcp_connection.h"

class TcpLink : public Link {
public:
    explicit TcpLink(CancelSignal& cancel) : Link(cancel), m_connection(cancelSignal()) {}

    // Closes the connection held, then connects to the settings' printer address on port 9100
    // (up to three attempts, each within the settings' time-out).
    bool open(const LinkSettings& settings) override;
    bool write(const std::uint8_t* bytes, std::int64_t count) override;
    void close() override { m_connection.close(); }
    bool isOpen() const override { return m_connection.isOpen(); }

    QString statusText(LinkEvent event, const LinkSettings& settings) const override;
    FailedWrite afterFailedWrite() const override { return FailedWrite::ReconnectAndResend; }
    // The printer's pause after a send is spent inside write, watching for a reset.
    int settleMilliseconds() const override { return 0; }
    std::optional<sockaddr_in> peerAddress() const override { return address(); }
    std::optional<std::uint8_t> askStatus(const Bytes& request,
                                          std::chrono::milliseconds bound) override;

    // The address of the last connect (network byte order).
    sockaddr_in address() const { return m_connection.address(); }

private:
    TcpConnection m_connection;
};
