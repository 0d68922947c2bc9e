#include "link/tcp_connection.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>

#include "tests/support/loopback_address.h"
#include "tests/support/printer_peer.h"

namespace {

constexpr timeval kOneSecond{1, 0};

// A listening socket on a free loopback address that accepts only when told.
class LateAcceptor {
public:
    LateAcceptor() : m_binding(BindFreeLoopbackAddress({kPrintPort}, true)) {
        m_address.sin_family = AF_INET;
        m_address.sin_port = htons(kPrintPort);
        m_address.sin_addr.s_addr = htonl(m_binding.hostAddress);
    }
    ~LateAcceptor() { ::close(m_binding.sockets[0]); }
    const sockaddr_in& address() const { return m_address; }
    // Accepts the waiting connection and closes it without reading what it holds.
    bool acceptAndClose() const {
        const int fd = ::accept(m_binding.sockets[0], nullptr, nullptr);
        return fd >= 0 && ::close(fd) == 0;
    }

private:
    LoopbackBinding m_binding;
    sockaddr_in m_address{};
};

// A busy printer's stack may acknowledge bytes that arrived before its program closed the
// connection unread; the reset that follows within the settle time makes the send a failure.
TEST(TcpConnectionTest, ResetAfterTheAcknowledgementIsSeenWithinTheSettleTime) {
    LateAcceptor printer;
    TcpConnection connection;
    ASSERT_TRUE(connection.connected(printer.address(), kOneSecond));
    ASSERT_TRUE(connection.send(Bytes{'h', 'e', 'l', 'l', 'o', 0}));  // taken by the backlog
    EXPECT_TRUE(connection.stillGoodAfter(std::chrono::milliseconds(30)));
    ASSERT_TRUE(printer.acceptAndClose());
    EXPECT_FALSE(connection.stillGoodAfter(std::chrono::seconds(5)));
    EXPECT_EQ(connection.lastFailure(), NetSendFailure::Reset);
}

// The connection object is what printing, address assignment and the monitor share: it owns
// its socket through moves, closes it on reconnect and at its end, and its cancel signal ends a
// connect before any attempt.
TEST(TcpConnectionTest, OwnsOneSocketThroughMovesReconnectsAndItsEnd) {
    PrinterPeer printer({kConfigPort});
    printer.setResponder([](const Bytes& request) {
        return request == Bytes{0x10, 0x04, 0x01} ? Bytes{0x16} : Bytes{};
    });
    {
        TcpConnection first;
        ASSERT_TRUE(first.connected(printer.address(), kOneSecond));
        EXPECT_EQ(first.address().sin_addr.s_addr, printer.address().sin_addr.s_addr);
        ASSERT_TRUE(first.connected(printer.address(), kOneSecond));  // the first one is closed
        ASSERT_TRUE(printer.waitForConnections(2, 5000));
        ASSERT_TRUE(printer.waitForOpenConnections(1, 5000));

        TcpConnection second(std::move(first));
        EXPECT_FALSE(first.isOpen());
        EXPECT_FALSE(first.send(Bytes{0x00}));
        ASSERT_TRUE(second.send(Bytes{0x10, 0x04, 0x01}));
        std::uint8_t reply[4] = {};
        int received = -1;
        for (int i = 0; i < 500 && received < 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            received = second.receive(reply, sizeof reply);
        }
        ASSERT_EQ(received, 1);
        EXPECT_EQ(reply[0], 0x16);
    }
    EXPECT_TRUE(printer.waitForOpenConnections(0, 5000));
    EXPECT_EQ(printer.received(), (Bytes{0x10, 0x04, 0x01}));

    CancelSignal cancel;
    cancel.raise();
    TcpConnection cancelled(&cancel);
    EXPECT_EQ(cancelled.connect(printer.address(), kOneSecond), net_connect::kTimedOut);
    EXPECT_FALSE(cancelled.isOpen());
    EXPECT_EQ(printer.connectionCount(), 2);
}

}  // namespace
