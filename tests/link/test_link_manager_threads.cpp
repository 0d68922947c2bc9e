// Link managers as objects used from several threads: independent managers side by side, and
// waits that another thread cuts short.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "core/program_state.h"
#include "link/link_manager.h"
#include "link/net_socket.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/printer_peer.h"
#include "tests/support/pty_pair.h"
#include "tests/support/silent_listener.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

LinkSettings NetworkTo(quint32 address, int timeoutSeconds = 1) {
    LinkSettings settings;
    settings.portType = PORT_NET;
    settings.printerAddress = address;
    settings.netTimeout = timeval{timeoutSeconds, 0};
    settings.chinese = false;
    return settings;
}

long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
}

// Starts a send on its own thread and gives it time to reach its wait.
std::future<SendOutcome> SendInBackground(LinkManager& links, const Bytes& bytes) {
    auto outcome = std::async(std::launch::async, [&links, &bytes] { return links.send(bytes); });
    std::this_thread::sleep_for(milliseconds(300));
    return outcome;
}

class LinkManagerThreadsTest : public testing::Test {
protected:
    void SetUp() override { NetStartup(); }
    AppDirGuard m_state;
};

TEST_F(LinkManagerThreadsTest, TwoManagersOnTwoThreadsEachDeliverTheirOwnBytesWhole) {
    PrinterPeer first;
    PrinterPeer second;
    LinkManager a([&] { return NetworkTo(first.hostAddress()); });
    LinkManager b([&] { return NetworkTo(second.hostAddress()); });
    const Bytes bytesA(3 * 1024 * 1024, 0xA1);
    const Bytes bytesB(3 * 1024 * 1024, 0xB2);
    constexpr int kSends = 4;

    auto sendAll = [](LinkManager& links, const Bytes& bytes) {
        int sent = 0;
        for (int i = 0; i < kSends; ++i) {
            sent += links.SendToPrinter(bytes);
        }
        return sent;
    };
    auto resultA = std::async(std::launch::async, sendAll, std::ref(a), std::cref(bytesA));
    const int sentB = sendAll(b, bytesB);
    EXPECT_EQ(resultA.get(), kSends);
    EXPECT_EQ(sentB, kSends);

    ASSERT_TRUE(first.waitForBytes(kSends * bytesA.size(), 10000));
    ASSERT_TRUE(second.waitForBytes(kSends * bytesB.size(), 10000));
    for (const auto& [peer, bytes] : {std::pair{&first, &bytesA}, std::pair{&second, &bytesB}}) {
        const std::vector<Bytes> connections = peer->receivedPerConnection();
        ASSERT_EQ(connections.size(), static_cast<std::size_t>(kSends));
        for (const Bytes& connection : connections) {
            EXPECT_TRUE(connection == *bytes) << "a connection carried other or partial bytes";
        }
    }
    EXPECT_EQ(a.status(), QStringLiteral("Network send data successfully"));
    EXPECT_EQ(b.status(), QStringLiteral("Network send data successfully"));
}

// Each case leaves a send waiting on a link that will not move, then closes the links from
// this thread: the close returns at once and the send reports that it was cut short.
TEST_F(LinkManagerThreadsTest, ClosingCutsShortAWaitingConnectOrWrite) {
    SilentListener silent;
    PrinterPeer stalled;
    stalled.setReadPaused(true);
    PtyPair pty;  // nobody reads: the serial write backs up

    struct Case {
        const char* name;
        LinkSettings settings;
        Bytes bytes;
    };
    LinkSettings serial;
    serial.portType = PORT_COM;
    serial.comName = pty.slavePath();
    serial.baudRate = 300;
    const Case cases[] = {
        {"connect to a printer that never answers", NetworkTo(silent.hostAddress(), 30), {0x41}},
        {"network write the printer does not read", NetworkTo(stalled.hostAddress()),
         Bytes(64 * 1024 * 1024, 0x55)},
        {"serial write nobody takes", serial, Bytes(1024 * 1024, 0x55)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkManager links([&] { return c.settings; });
        auto outcome = SendInBackground(links, c.bytes);
        ASSERT_EQ(outcome.wait_for(milliseconds(0)), std::future_status::timeout)
            << "the send should still be waiting";

        const auto start = Clock::now();
        links.CloseAllLinks();
        const long long closeMs = MsSince(start);
        EXPECT_EQ(outcome.get(), SendOutcome::Cancelled);
        EXPECT_LT(closeMs, 200) << "the close waited behind the send";
        std::printf("[          ] %s: close returned after %lld ms\n", c.name, closeMs);

        // The cancel does not outlive the close: the next send waits as usual.
        auto next = SendInBackground(links, c.bytes);
        EXPECT_EQ(next.wait_for(milliseconds(0)), std::future_status::timeout);
        links.shutDown();
        EXPECT_EQ(next.get(), SendOutcome::Cancelled);
    }
}

TEST_F(LinkManagerThreadsTest, AShutDownManagerRefusesEverySendWithoutConnecting) {
    PrinterPeer printer;
    LinkManager links([&] { return NetworkTo(printer.hostAddress()); });
    ASSERT_EQ(links.SendToPrinter(Bytes{0x01}), 1);
    links.shutDown();
    EXPECT_EQ(links.send(Bytes{0x02}), SendOutcome::Cancelled);
    EXPECT_EQ(links.OpenSelectedPort(), 0);
    ASSERT_TRUE(printer.waitForBytes(1, 5000));
    EXPECT_EQ(printer.connectionCount(), 1);
    EXPECT_EQ(printer.received(), Bytes{0x01});
}

// The settings are taken once per send: a port change while a send runs never makes it open
// one link and write to another.
TEST_F(LinkManagerThreadsTest, SettingsAreTakenOncePerSend) {
    PrinterPeer printer;
    PtyPair pty;
    pty.startReading();
    std::atomic<int> reads{0};
    LinkManager links([&] {
        LinkSettings settings = NetworkTo(printer.hostAddress());
        settings.comName = pty.slavePath();
        // Every later look at the settings sees the other port type.
        settings.portType = reads++ == 0 ? PORT_COM : PORT_NET;
        return settings;
    });
    EXPECT_EQ(links.SendToPrinter(Bytes{0x41, 0x42}), 1);
    EXPECT_EQ(pty.waitForBytes(2, std::chrono::seconds(5)), QByteArray("AB"));
    EXPECT_EQ(reads.load(), 1);
    EXPECT_EQ(printer.connectionCount(), 0);
}

}  // namespace
