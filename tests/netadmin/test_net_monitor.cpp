#include "netadmin/net_monitor.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "core/program_state.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/hex_text.h"
#include "tests/support/lamp_text.h"
#include "tests/support/printer_peer.h"
#include "tests/support/pty_pair.h"

using namespace std::chrono_literals;

namespace {

TEST(PrinterStatus, LampsOfTheReplies) {
    struct Case {
        Bytes reply;
        const char* lamps;  // 0 AutoRec, 1 Fatal, 2 Busy, 3 NearEnd, 4 Cash, 5 Feed, 6 Cut,
                            // 7 Cover, 8 NoPaper, 9 Online
    };
    const Case cases[] = {
        {{0x18, 0x00, 0x00, 0x00}, "GGGGRGGGGR"},  // online bit set: offline; bit 4 drives none
        {{0x14, 0x00, 0x00, 0x00}, "GGGGGGGGGG"},  // drawer bit set: the drawer lamp green
        {{0x10, 0x00, 0x0C, 0x00}, "GGGGRGGGRG"},  // paper out (either of two bits)
        {{0x10, 0x00, 0x04, 0x00}, "GGGGRGGGRG"},
        {{0x10, 0x60, 0x00, 0x00}, "RRGGRGGGGG"},  // both error kinds
        {{0x20}, "GGGGRGGRGG"},                    // one byte: the others count as 00
        {{0x10, 0x80, 0x00, 0x80}, "GGGGRGGGGG"},  // high bits of b1 and b3 drive nothing
        {{0x40, 0x00, 0x00, 0x00}, "GGGGRRGGGG"},  // paper fed by the button
        {{0x10, 0x00, 0x00, 0x00, 0xFF, 0xFF}, "GGGGRGGGGG"},  // bytes after the fourth ignored
    };
    for (const Case& c : cases) {
        const std::uint32_t value = StatusValue(c.reply.data(), static_cast<int>(c.reply.size()));
        EXPECT_EQ(LampText(LampsForStatus(value)), c.lamps) << HexText(c.reply).toStdString();
    }
    EXPECT_EQ(StatusValue(Bytes{0x10, 0x80, 0x00, 0x80}.data(), 4), 0x10800080u);
    EXPECT_EQ(HexText(StatusRequest()), "1B 76 00");
}

// Records the lamps and the status texts shown, and lets a test wait for a picture.
class Recorder : public LampSink, public StatusSink {
public:
    void showLamps(const LampStates& lamps) override {
        std::lock_guard lock(m_mutex);
        m_lamps = LampText(lamps);
        m_history.push_back(m_lamps);
        m_changed.notify_all();
    }
    void showStatusText(const QString& text) override {
        std::lock_guard lock(m_mutex);
        m_texts << text;
        m_changed.notify_all();
    }
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, condition);
    }
    bool waitForLamps(const std::string& lamps, std::chrono::milliseconds timeout = 5s) {
        return waitFor([&] { return m_lamps == lamps; }, timeout);
    }
    bool waitForText(const QString& text, std::chrono::milliseconds timeout = 5s) {
        return waitFor([&] { return m_texts.contains(text); }, timeout);
    }
    // Whether the lamps have ever looked like this (a picture may last only moments).
    bool waitForShown(const std::string& lamps, std::chrono::milliseconds timeout = 5s) {
        return waitFor(
            [&] { return std::find(m_history.begin(), m_history.end(), lamps) != m_history.end(); },
            timeout);
    }
    std::string lamps() {
        std::lock_guard lock(m_mutex);
        return m_lamps;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_lamps;
    std::vector<std::string> m_history;
    QStringList m_texts;
};

class NetMonitorTest : public ::testing::Test {
protected:
    AppDirGuard m_state;
    Recorder m_recorder;
    SharedValue<QString> m_status;
    NetMonitor m_monitor{&m_status, &m_recorder, [] {
                             LinkSettings english;
                             english.chinese = false;
                             return english;
                         }};
};

TEST_F(NetMonitorTest, ShowsEveryReplyAndKeepsTheStatusOverAZeroReply) {
    PrinterPeer printer({kConfigPort});
    std::atomic<int> requests{0};
    printer.setResponder([&](const Bytes& request) -> Bytes {
        if (request != StatusRequest()) {
            return {};
        }
        return ++requests <= 3 ? Bytes{0x30, 0x00, 0x00, 0x00} : Bytes{0x00, 0x00, 0x00, 0x00};
    });
    m_monitor.setLampSink(&m_recorder);
    ASSERT_TRUE(m_monitor.Start(printer.hostAddress()));
    EXPECT_TRUE(
        m_recorder.waitForText("Network monitoring connection is successful, are monitoring!"));
    ASSERT_TRUE(m_recorder.waitFor([&] { return requests.load() >= 6; }, 5s));
    EXPECT_EQ(m_recorder.lamps(), "GGGGRGGRGG");  // the cover still open after zero replies
    EXPECT_EQ(m_monitor.printerStatus(), 0x30000000u);
    EXPECT_FALSE(m_monitor.Start(printer.hostAddress()));  // already running: no second thread
    EXPECT_EQ(printer.connectionCount(), 1);
    m_monitor.StopAndJoin();
    EXPECT_EQ(m_recorder.lamps(), "..........");
    EXPECT_EQ(m_monitor.printerStatus(), 0u);
    EXPECT_TRUE(m_recorder.waitForText("Network monitoring has quit!", 0ms));
    EXPECT_EQ(m_status.get(), "Network monitoring has quit!");
}

TEST_F(NetMonitorTest, SilenceTurnsOnlineRedAndReconnects) {
    PrinterPeer printer({kConfigPort});  // reads, never answers
    m_monitor.setLampSink(&m_recorder);
    ASSERT_TRUE(m_monitor.Start(printer.hostAddress()));
    EXPECT_TRUE(m_recorder.waitForShown(".........R"));  // after five empty receives
    EXPECT_TRUE(printer.waitForConnections(2, 5000));
    EXPECT_GE(printer.received().size(), 15u);  // five requests of three bytes before that
}

TEST_F(NetMonitorTest, StopWhileUnreachableEndsAtOnce) {
    PrinterPeer printer({kConfigPort}, PrinterPeer::Start::Later);  // refuses
    m_monitor.setLampSink(&m_recorder);
    ASSERT_TRUE(m_monitor.Start(printer.hostAddress()));
    EXPECT_TRUE(m_recorder.waitForShown(".........."));
    const auto start = std::chrono::steady_clock::now();
    m_monitor.StopAndJoin();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);  // was hanging for whole waits
    EXPECT_TRUE(m_recorder.waitForText("Network monitoring has quit!", 0ms));
    EXPECT_FALSE(m_monitor.threadAlive());
    // A new Start after the Stop runs a new thread.
    ASSERT_TRUE(printer.startListening());
    ASSERT_TRUE(m_monitor.Start(printer.hostAddress()));
    EXPECT_TRUE(printer.waitForConnections(1, 5000));
}

TEST_F(NetMonitorTest, ARemovedSinkIsNeverCalledAgain) {
    PrinterPeer printer({kConfigPort});
    printer.setResponder([](const Bytes&) { return Bytes{0x14, 0, 0, 0}; });
    m_monitor.setLampSink(&m_recorder);
    ASSERT_TRUE(m_monitor.Start(printer.hostAddress()));
    ASSERT_TRUE(m_recorder.waitForLamps("GGGGGGGGGG"));
    {
        Recorder gone;
        m_monitor.setLampSink(&gone);  // a second window replaces the first
        EXPECT_TRUE(gone.waitForLamps("GGGGGGGGGG"));
        m_monitor.removeLampSink(&gone);
    }
    std::this_thread::sleep_for(500ms);  // the thread goes on, showing to nobody
    EXPECT_EQ(m_monitor.lamps(), LampsForStatus(0x14000000));
}

// The monitor polling a serial link: the pty stands in for a printer that never answers.
class LinkPollTest : public NetMonitorTest {
protected:
    void SetUp() override {
        NetMonitorTest::SetUp();
        ASSERT_TRUE(m_pty.isOpen());
        m_pty.startReading();
        m_monitor.setLampSink(&m_recorder);
    }
    // The links and the pty go before the base's monitor: its thread must have ended.
    void TearDown() override { m_monitor.StopAndJoin(); }
    PtyPair m_pty;
    LinkManager m_links{[this] {
        LinkSettings settings;
        settings.portType = PORT_COM;
        settings.comName = m_pty.slavePath();
        settings.chinese = false;
        return settings;
    }};
};

const QByteArray kFirstStatusRequest("\x10\x04\x01", 3);

TEST_F(LinkPollTest, SilenceIsNoAnswerAndASendDuringPollingArrivesWhole) {
    ASSERT_TRUE(m_monitor.StartLinkPoll(m_links));
    EXPECT_TRUE(m_monitor.pollsLink());
    EXPECT_TRUE(m_recorder.waitForLamps(".........R"));  // opened, nothing answered
    EXPECT_FALSE(m_monitor.Start(0x7F000001));           // one thread only
    EXPECT_FALSE(m_monitor.StartLinkPoll(m_links));

    // Larger than the pty's buffer, so the send takes many writes while polls are due.
    QByteArray payload;
    for (int i = 0; i < 64 * 1024; ++i) {
        payload += static_cast<char>('A' + i % 26);
    }
    EXPECT_EQ(m_links.SendToPrinter(reinterpret_cast<const std::uint8_t*>(payload.constData()),
                                    payload.size()),
              1);
    ASSERT_TRUE(m_pty.waitForEnding(payload, 5s));
    ASSERT_TRUE(m_pty.waitForEnding(payload + kFirstStatusRequest, 5s));  // polling goes on
    const QByteArray received = m_pty.received();
    const qsizetype at = received.indexOf(payload);
    ASSERT_GE(at, 0) << "a poll came between the bytes of the send";
    QByteArray others = received.left(at) + received.mid(at + payload.size());
    EXPECT_EQ(others.replace(kFirstStatusRequest, ""), "") << HexText(others).toStdString();
    EXPECT_GE(received.left(at).count(kFirstStatusRequest), 1);
}

TEST_F(LinkPollTest, StopWhileAPollWaitsEndsTheThreadWithinOneAnswersWait) {
    ASSERT_TRUE(m_monitor.StartLinkPoll(m_links));
    ASSERT_FALSE(m_pty.waitForBytes(3, 5s).isEmpty());  // a request is waiting for its answer
    m_monitor.Stop();
    // The bound of one answer, with room for a slow machine; a poll loop that missed the stop
    // would run on.
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (m_monitor.threadAlive() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(m_monitor.threadAlive());
    EXPECT_EQ(m_recorder.lamps(), "..........");
    // Start again after the stop: a new thread polls.
    const qsizetype before = m_pty.received().size();
    ASSERT_TRUE(m_monitor.StartLinkPoll(m_links));
    EXPECT_EQ(m_pty.waitForBytes(before + 3, 5s).size(), before + 3);
    m_monitor.StopAndJoin();
}

TEST_F(LinkPollTest, ALinkThatCannotBeOpenedShowsEveryLampBlack) {
    LinkManager absent([] {
        LinkSettings settings;
        settings.portType = PORT_COM;
        settings.comName = QStringLiteral("/dev/tarnwick-none");
        return settings;
    });
    ASSERT_TRUE(m_monitor.StartLinkPoll(absent));
    EXPECT_TRUE(m_recorder.waitForLamps(".........."));
    m_monitor.StopAndJoin();
}

}  // namespace
