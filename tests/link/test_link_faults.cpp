// Links that fail in the middle of a send, and names that would break the status line.
#include <gtest/gtest.h>

#include <QString>
#include <chrono>
#include <memory>
#include <thread>

#include "core/program_state.h"
#include "link/link_manager.h"
#include "link/net_socket.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/pty_pair.h"

namespace {

using namespace std::chrono_literals;

class LinkFaultTest : public testing::Test {
protected:
    void SetUp() override { NetStartup(); }
    void TearDown() override { m_window.links().CloseAllLinks(); }
    bool serialOpen() { return m_window.links().hold().serial().isOpen(); }

    AppDirGuard m_state;
    FakeMainWindow m_window;
};

// The serial printer goes away while a large send is under way: the send fails at once with the
// port's failure text, the port is closed, and the next send to a printer that is there goes
// out whole.
TEST_F(LinkFaultTest, SerialPrinterGoneHalfWayFailsClearlyAndTheNextSendWorks) {
    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    pty.startReading();
    m_window.state().nPortType = PORT_COM;
    m_window.state().strComName.set(pty.slavePath());
    m_window.state().bChinese = 0;

    const Bytes big(16 * 1024 * 1024, 0x55);
    int result = -1;
    std::thread sender([&] { result = m_window.links().SendToPrinter(big); });
    EXPECT_GE(pty.waitForBytes(64 * 1024, 10s).size(), 64 * 1024);
    pty.stopReading();  // the sender backs up, then the printer is gone
    pty.hangUp();
    sender.join();

    EXPECT_EQ(result, 0);
    EXPECT_EQ(m_window.state().strStatus.get(),
              pty.slavePath() + QStringLiteral(" send data failed!"));
    EXPECT_FALSE(serialOpen());

    PtyPair next;
    next.startReading();
    m_window.state().strComName.set(next.slavePath());
    EXPECT_EQ(m_window.links().SendToPrinter(Bytes{0x41, 0x42, 0x43}), 1);
    EXPECT_EQ(next.waitForBytes(3, 5s), QByteArray("ABC"));
}

// The serial device is removed while the port stands open between two sends (an adapter pulled
// out): the next send fails with the port's failure text and closes the port, a send while the
// device is still gone says the port is invalid, and a device that is there again prints.
TEST_F(LinkFaultTest, SerialDeviceRemovedWhileOpenFailsClearlyUntilOneIsThere) {
    auto pty = std::make_unique<PtyPair>();
    ASSERT_TRUE(pty->isOpen());
    pty->startReading();
    m_window.state().nPortType = PORT_COM;
    const QString path = pty->slavePath();
    m_window.state().strComName.set(path);
    m_window.state().bChinese = 0;
    ASSERT_EQ(m_window.links().SendToPrinter(Bytes{0x41}), 1);
    EXPECT_EQ(pty->waitForBytes(1, 5s), QByteArray("A"));
    ASSERT_TRUE(serialOpen());

    pty->hangUp();
    EXPECT_EQ(m_window.links().SendToPrinter(Bytes{0x42}), 0);
    EXPECT_EQ(m_window.state().strStatus.get(), path + QStringLiteral(" send data failed!"));
    EXPECT_FALSE(serialOpen());

    pty.reset();  // the device node goes away with the last holder
    EXPECT_EQ(m_window.links().SendToPrinter(Bytes{0x43}), 0);
    EXPECT_EQ(m_window.state().strStatus.get(),
              path + QStringLiteral(" is invalid,Please re-select the serial port!"));
    EXPECT_FALSE(serialOpen());

    PtyPair next;
    next.startReading();
    m_window.state().strComName.set(next.slavePath());
    EXPECT_EQ(m_window.links().SendToPrinter(Bytes{0x44}), 1);
    EXPECT_EQ(next.waitForBytes(1, 5s), QByteArray("D"));
}

// Port names come from the command line or a hand-edited file and may hold line breaks and
// other control characters; the status they end up in stays one line.
TEST_F(LinkFaultTest, StatusWithAPortNameHoldingLineBreaksStaysOneLine) {
    m_window.state().nPortType = PORT_COM;
    m_window.state().bChinese = 0;
    const QString name = QStringLiteral("/nonexistent/a\nb\r\x0B\x0C\t") + QChar(0x85) +
                         QChar(0x2028) + QChar(0x2029) + QStringLiteral("c");
    m_window.state().strComName.set(name);
    EXPECT_EQ(m_window.links().SendToPrinter(Bytes{0x41}), 0);
    const QString expected = QStringLiteral("/nonexistent/a b") + QString(7, u' ') +
                             QStringLiteral("c is invalid,Please re-select the serial port!");
    EXPECT_EQ(m_window.state().strStatus.get(), expected);
    m_window.links().showStatus();
    ASSERT_FALSE(m_window.shown().isEmpty());
    EXPECT_EQ(m_window.shown().last(), expected);

    // A manager of its own (the command-line tool, a batch run) is held to the same rule.
    LinkManager own([] { return LinkSettings{}; });
    own.setStatus(QStringLiteral("one\ntwo"));
    EXPECT_EQ(own.status(), QStringLiteral("one two"));
    EXPECT_EQ(own.ownStatus(), QStringLiteral("one two"));
    m_window.state().SetStatus(QStringLiteral("x\r\ny"));
    EXPECT_EQ(m_window.state().strStatus.get(), QStringLiteral("x  y"));
}

}  // namespace
