// The Send button's logic against a loopback network printer and a pty serial printer.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <thread>

#include "app/port_release_timer.h"
#include "app/send_text.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/fifo_printer.h"
#include "tests/support/hex_text.h"
#include "tests/support/printer_peer.h"
#include "tests/support/pty_pair.h"

namespace {

class SendTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.state().bChinese = 0;
        m_window.state().nPortType = PORT_NET;
    }
    void TearDown() override { m_window.links().CloseAllLinks(); }

    AppDirGuard m_state;
    PrinterPeer m_printer;
    FakeMainWindow m_window{m_printer.hostAddress()};
};

TEST_F(SendTextTest, TextModeSendsTheTextAndOneZeroByte) {
    EXPECT_EQ(SendText(m_window.links(), QStringLiteral("ABC"), false, 1, nullptr),
              ContentError::None);

    ASSERT_TRUE(m_printer.waitForBytes(4, 5000));
    EXPECT_EQ(HexText(m_printer.received()), "41 42 43 00");
    EXPECT_EQ(m_window.shown(), QStringList{"Network send data successfully"});
}

TEST_F(SendTextTest, HexRepeatedSendsEachTimeAndShowsTheStatusAfterEach) {
    EXPECT_EQ(SendText(m_window.links(), QStringLiteral("1B 40"), true, 3, nullptr),
              ContentError::None);

    ASSERT_TRUE(m_printer.waitForBytes(6, 5000));
    const auto perSend = m_printer.receivedPerConnection();
    ASSERT_EQ(perSend.size(), 3u);  // the network link connects anew for every send
    for (const Bytes& bytes : perSend) {
        EXPECT_EQ(HexText(bytes), "1B 40");
    }
    EXPECT_EQ(m_window.shown(), QStringList(3, "Network send data successfully"));
}

TEST_F(SendTextTest, ContentErrorsAndNonPositiveRepeatSendAndShowNothing) {
    struct Case {
        const char* text;
        bool hex;
        int repeat;
        ContentError error;
        const char* message;
    };
    const Case cases[] = {
        {"1B 4G", true, 1, ContentError::BadHex, "Hexadecimal character input Error！"},
        {"1B\t40", true, 1, ContentError::BadHex, "Hexadecimal character input Error！"},
        {"", false, 1, ContentError::Empty, "The input data is empty!"},
        {"", true, 3, ContentError::Empty, "The input data is empty!"},
        {"ABC", false, 0, ContentError::None, ""},
        {"1B 40", true, -2, ContentError::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ContentError error =
            SendText(m_window.links(), QString::fromUtf8(c.text), c.hex, c.repeat, nullptr);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(ContentErrorText(error, false), QString::fromUtf8(c.message));
    }
    QTest::qWait(100);
    EXPECT_EQ(m_printer.connectionCount(), 0);
    EXPECT_TRUE(m_window.shown().isEmpty());
}

TEST_F(SendTextTest, FailedSendsAreEachReportedAndTheLoopGoesOn) {
    // Nothing listens at the address the field names: every repetition tries and reports.
    PrinterPeer unreachable({kPrintPort}, PrinterPeer::Start::Later);
    m_window.setPrinterAddress(unreachable.hostAddress());

    EXPECT_EQ(SendText(m_window.links(), QStringLiteral("1B 40"), true, 2, nullptr),
              ContentError::None);

    const QString failed = m_window.shown().last();
    EXPECT_EQ(m_window.shown().size(), 2);
    EXPECT_TRUE(failed.startsWith("Network connection failed!")) << failed.toStdString();
    EXPECT_EQ(unreachable.connectionCount(), 0);
}

TEST_F(SendTextTest, NetworkSendsDoNotStartTheReleaseTimer) {
    PortReleaseTimer timer(m_window.links());
    SendText(m_window.links(), QStringLiteral("A"), false, 1, &timer);
    EXPECT_FALSE(timer.isActive());
}

// The serial port stays open after a Send and is released five seconds after the last one.
TEST(SendTextRelease, SerialPortIsReleasedFiveSecondsAfterTheLastSend) {
    AppDirGuard state;
    FakeMainWindow window;
    PtyPair printer;
    ASSERT_TRUE(printer.isOpen());
    printer.startReading();
    window.state().bChinese = 0;
    window.state().nPortType = PORT_COM;
    window.state().strComName.set(printer.slavePath());
    PortReleaseTimer timer(window.links());
    int released = 0;
    QObject::connect(&timer, &PortReleaseTimer::released, [&] { ++released; });

    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(SendText(window.links(), QStringLiteral("AB"), false, 1, &timer), ContentError::None);
    EXPECT_EQ(printer.waitForBytes(3, std::chrono::seconds(5)), QByteArray("AB\0", 3));
    EXPECT_EQ(window.shown().last(),
              printer.slavePath() +
                  " has been sent the data,if the printer is no action,please "
                  "detect connection!");
    const auto serialOpen = [&] { return window.links().hold().serial().isOpen(); };
    EXPECT_TRUE(serialOpen());
    const int descriptors = OpenDescriptorCount(printer.slavePath());

    // A second Send three seconds later starts the five seconds again.
    QTest::qWait(3000);
    ASSERT_EQ(SendText(window.links(), QStringLiteral("C"), false, 1, &timer), ContentError::None);
    // The port stayed open between the sends: no second descriptor, none closed.
    EXPECT_EQ(OpenDescriptorCount(printer.slavePath()), descriptors);
    QTest::qWait(6000 - int(clock.elapsed()));
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(serialOpen());

    EXPECT_TRUE(QTest::qWaitFor([&] { return released == 1; }, 10000));
    EXPECT_FALSE(serialOpen());
    EXPECT_GE(clock.elapsed(), 7900);
    EXPECT_FALSE(timer.isActive());
}

// A send beside the window may outlast the wait: a release that comes due meanwhile waits for
// the send's end instead of cutting it short, and the port is released after it.
TEST(SendTextRelease, AReleaseDueDuringASendWaitsForItsEnd) {
    AppDirGuard state;
    FakeMainWindow window;
    PtyPair printer;  // reads nothing until told: the write backs up
    ASSERT_TRUE(printer.isOpen());
    window.state().nPortType = PORT_COM;
    window.state().strComName.set(printer.slavePath());
    PortReleaseTimer timer(window.links());
    timer.setDelayMs(100);
    int released = 0;
    QObject::connect(&timer, &PortReleaseTimer::released, [&] { ++released; });

    const Bytes bytes(256 * 1024, 'x');
    std::atomic<SendOutcome> outcome{SendOutcome::Failed};
    std::atomic<bool> ended{false};
    timer.restart();
    std::thread sender([&] {
        outcome = window.links().send(bytes);
        ended = true;
    });
    QTest::qWait(600);  // the wait ended several times while the write waited for the reader
    EXPECT_FALSE(ended);
    EXPECT_EQ(released, 0);
    printer.startReading();
    EXPECT_EQ(printer.waitForBytes(bytes.size(), std::chrono::seconds(20)).size(),
              static_cast<qsizetype>(bytes.size()));
    sender.join();
    EXPECT_EQ(outcome.load(), SendOutcome::Sent);
    EXPECT_TRUE(QTest::qWaitFor([&] { return released == 1; }, 5000));
}

}  // namespace
