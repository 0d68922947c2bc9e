#include <gtest/gtest.h>

#include <QString>
#include <QTest>
#include <functional>
#include <thread>

#include "core/program_state.h"
#include "link/link_manager.h"
#include "link/net_socket.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/printer_peer.h"
#include "tests/support/pty_pair.h"

namespace {

Bytes B(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values) {
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return bytes;
}

Bytes Concat(const Bytes& a, const Bytes& b) {
    Bytes all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

class LinkManagerTest : public testing::Test {
protected:
    void SetUp() override { NetStartup(); }
    void TearDown() override { m_window.links().CloseAllLinks(); }
    void selectNetwork(const PrinterPeer& printer) {
        m_window.state().nPortType = PORT_NET;
        m_window.setPrinterAddress(printer.hostAddress());
    }

    AppDirGuard m_state;
    FakeMainWindow m_window;
};

TEST_F(LinkManagerTest, NetworkSendConnectsAnewEveryTimeInBothLanguages) {
    PrinterPeer printer;
    selectNetwork(printer);
    const Bytes hello = B({0x1B, 0x40, 0x48, 0x69, 0x0A});

    m_window.state().bChinese = 0;
    EXPECT_EQ(m_window.links().SendToPrinter(hello), 1);
    EXPECT_EQ(m_window.state().strStatus.get(), QStringLiteral("Network send data successfully"));
    m_window.state().bChinese = 1;
    EXPECT_EQ(m_window.links().SendToPrinter(hello), 1);
    EXPECT_EQ(m_window.state().strStatus.get(), QString::fromUtf8("NET:发送数据成功!"));

    ASSERT_TRUE(printer.waitForBytes(2 * hello.size(), 5000));
    EXPECT_EQ(printer.received(), Concat(hello, hello));
    EXPECT_EQ(printer.connectionCount(), 2);
    EXPECT_EQ(HostAddress(m_window.state().addrPrinter.get()), printer.hostAddress());
    EXPECT_EQ(m_window.busyCursors(), 2);
    EXPECT_TRUE(m_window.shown().isEmpty()) << "the link manager only sets the status";
}

TEST_F(LinkManagerTest, UnreachablePrinterGivesTheLongFailureTextAndSendsNothing) {
    PrinterPeer printer({kPrintPort}, PrinterPeer::Start::Later);  // bound, refusing
    selectNetwork(printer);
    m_window.state().bChinese = 0;
    EXPECT_EQ(m_window.links().SendToPrinter(B({0x41})), 0);
    EXPECT_TRUE(m_window.state().strStatus.get().startsWith(
        QStringLiteral("Network connection failed! If to confirm")));
    EXPECT_TRUE(m_window.state().strStatus.get().endsWith(
        QStringLiteral("you can try to increase timeout")));
    EXPECT_EQ(printer.connectionCount(), 0);
    EXPECT_FALSE(m_window.links().hold().network().isOpen());
}

TEST_F(LinkManagerTest, PrinterClosingBetweenSendsIsReconnected) {
    PrinterPeer printer;
    selectNetwork(printer);
    ASSERT_EQ(m_window.links().SendToPrinter(B({0x01})), 1);
    ASSERT_TRUE(printer.waitForBytes(1, 5000));
    printer.dropConnections();
    EXPECT_EQ(m_window.links().SendToPrinter(B({0x02})), 1);
    ASSERT_TRUE(printer.waitForBytes(2, 5000));
    EXPECT_EQ(printer.received(), B({0x01, 0x02}));
}

TEST_F(LinkManagerTest, PrinterAddressChangeBetweenSendsGoesToTheNewAddress) {
    PrinterPeer first;
    PrinterPeer second;
    selectNetwork(first);
    ASSERT_EQ(m_window.links().SendToPrinter(B({0x0A})), 1);
    m_window.setPrinterAddress(second.hostAddress());
    ASSERT_EQ(m_window.links().SendToPrinter(B({0x0B})), 1);
    ASSERT_TRUE(second.waitForBytes(1, 5000));
    EXPECT_EQ(first.received(), B({0x0A}));
    EXPECT_EQ(second.received(), B({0x0B}));
}

TEST_F(LinkManagerTest, ZeroByteSendReportsSuccessWhenTheLinkTakesIt) {
    PrinterPeer printer;
    selectNetwork(printer);
    m_window.state().bChinese = 0;
    EXPECT_EQ(m_window.links().SendToPrinter(nullptr, 0), 1);
    EXPECT_EQ(m_window.state().strStatus.get(), QStringLiteral("Network send data successfully"));
    EXPECT_TRUE(printer.waitForConnections(1, 5000));
    EXPECT_EQ(printer.receivedCount(), 0u);
}

TEST_F(LinkManagerTest, FailedNetworkSendReconnectsResendsOnceAndStillFails) {
    PrinterPeer printer;
    printer.setCloseAfter(1000);  // every connection is cut after 1000 bytes
    selectNetwork(printer);
    m_window.state().bChinese = 0;
    // Far more than the loopback socket buffers hold, so the cut reaches the sender.
    const Bytes big(48 * 1024 * 1024, 0x55);
    EXPECT_EQ(m_window.links().SendToPrinter(big), 0);
    // The resend went out over a fresh connection and failed as well: the status says why,
    // never the reconnect's "connection successfully".
    EXPECT_EQ(m_window.state().strStatus.get(),
              QStringLiteral("Network send data failed: the printer reset the connection"));
    EXPECT_TRUE(printer.waitForConnections(2, 5000));
    EXPECT_EQ(printer.connectionCount(), 2);
}

TEST_F(LinkManagerTest, PortTypeOutsideTheTableSendsNothingAndSaysHowToChoose) {
    PrinterPeer printer;
    m_window.setPrinterAddress(printer.hostAddress());
    m_window.state().nPortType = 7;
    m_window.state().bChinese = 0;
    m_window.state().SetStatus(QStringLiteral("before"));
    EXPECT_EQ(m_window.links().OpenSelectedPort(), 1);
    EXPECT_EQ(m_window.state().strStatus.get(), QStringLiteral("before"));
    EXPECT_EQ(m_window.links().SendToPrinter(B({0x41})), 0);
    EXPECT_EQ(m_window.state().strStatus.get(),
              QStringLiteral("No port is chosen (port type 7 is not 0 to 3): choose a port in the "
                             "main window or with --port lpt|com|usb|net."));
    EXPECT_EQ(printer.connectionCount(), 0);
}

TEST_F(LinkManagerTest, MissingPortsAreReportedWithTheirNameAndTriedAgain) {
    struct Case {
        int portType;
        const char* name;
        bool chinese;
        const char* expected;
    };
    const QString missing = m_state.dir() + QStringLiteral("/nothing");
    const Case cases[] = {
        {PORT_LPT, "LPT9", false, "LPT9 is invalid,Please re-select the parallel port!"},
        {PORT_LPT, "", false, " is invalid,Please re-select the parallel port!"},
        {PORT_LPT, "LPT9", true, "LPT9无效,请重新选择并口!"},
        {PORT_COM, "COM200", false, "COM200 is invalid,Please re-select the serial port!"},
        {PORT_COM, "COM200", true, "COM200无效,请重新选择COM口!"},
    };
    for (const Case& c : cases) {
        m_window.state().nPortType = c.portType;
        m_window.state().bChinese = c.chinese ? 1 : 0;
        const QString name = QString::fromUtf8(c.name);
        m_window.state().strLptName.set(name);
        m_window.state().strComName.set(name);
        for (int attempt = 0; attempt < 2; ++attempt) {  // each send tries to open again
            EXPECT_EQ(m_window.links().SendToPrinter(B({0x41})), 0);
            EXPECT_EQ(m_window.state().strStatus.get(), QString::fromUtf8(c.expected));
        }
    }
    LinkManager::Hold held = m_window.links().hold();
    EXPECT_FALSE(held.parallel().isOpen());
    EXPECT_FALSE(held.serial().isOpen());
}

TEST_F(LinkManagerTest, SerialSendKeepsThePortOpenUntilClosed) {
    PtyPair pty;
    pty.startReading();
    m_window.state().nPortType = PORT_COM;
    m_window.state().strComName.set(pty.slavePath());
    m_window.state().bChinese = 0;
    EXPECT_EQ(m_window.links().SendToPrinter(B({0x41, 0x42, 0x43, 0x00})), 1);
    EXPECT_EQ(
        m_window.state().strStatus.get(),
        pty.slavePath() +
            QStringLiteral(
                " has been sent the data,if the printer is no action,please detect connection!"));
    EXPECT_EQ(pty.waitForBytes(4, std::chrono::seconds(5)), QByteArray("ABC", 4));
    EXPECT_TRUE(m_window.links().hold().serial().isOpen());
    m_window.links().CloseAllLinks();
    EXPECT_FALSE(m_window.links().hold().serial().isOpen());
}

TEST_F(LinkManagerTest, ConcurrentSendsDoNotInterleave) {
    PrinterPeer printer;
    selectNetwork(printer);
    const Bytes a(200 * 1024, 0xAA);
    const Bytes b(200 * 1024, 0xBB);
    int resultA = 0;
    int resultB = 0;
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i) {
            resultA += m_window.links().SendToPrinter(a);
        }
    });
    for (int i = 0; i < 5; ++i) {
        resultB += m_window.links().SendToPrinter(b);
    }
    worker.join();
    EXPECT_EQ(resultA, 5);
    EXPECT_EQ(resultB, 5);
    ASSERT_TRUE(printer.waitForBytes(10 * a.size(), 10000));
    for (const Bytes& connection : printer.receivedPerConnection()) {
        EXPECT_TRUE(connection == a || connection == b) << "a connection mixed two sends";
    }
}

}  // namespace

// A stopped job's sends and readings do nothing while its stop scope lives on the thread; the
// send's own question comes first, and the scope ends with its block.
TEST_F(LinkManagerTest, AStopScopeThatSaysNoKeepsTheThreadsOperationsFromThePrinter) {
    PrinterPeer printer;
    selectNetwork(printer);
    bool wanted = false;
    const std::function<bool()> stillWanted = [&] { return wanted; };
    {
        const LinkManager::StopScope scope(stillWanted);
        EXPECT_EQ(m_window.links().send(B({0x41})), SendOutcome::Cancelled);
        EXPECT_EQ(m_window.links().SendToPrinter(B({0x42})), 0);
        EXPECT_FALSE(m_window.links().readStatus().opened);
        EXPECT_EQ(m_window.links().send(B({0x43}), [] { return true; }), SendOutcome::Sent);
        wanted = true;
        EXPECT_EQ(m_window.links().SendToPrinter(B({0x44})), 1);
        wanted = false;
    }
    EXPECT_EQ(m_window.links().SendToPrinter(B({0x45})), 1);
    ASSERT_TRUE(printer.waitForBytes(3, 5000));
    QTest::qWait(50);
    EXPECT_EQ(printer.received(), B({0x43, 0x44, 0x45}));
}
