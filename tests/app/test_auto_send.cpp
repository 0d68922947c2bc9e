// The auto-send thread against a loopback network printer.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include "app/auto_send.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/printer_peer.h"
#include "tests/support/silent_listener.h"

namespace {

const QString kExitEn = QStringLiteral("Automatic sending thread was exit！   ");
const QString kExitZh = QStringLiteral("自动发送线程已退出!   ");

class AutoSendTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.state().bChinese = 0;
        m_window.state().nPortType = PORT_NET;
    }
    void TearDown() override {
        m_autoSend.shutdown();
        m_window.links().CloseAllLinks();
    }
    bool waitUntilEnded(int timeoutMs = 10000) {
        return QTest::qWaitFor([&] { return m_autoSend.activeThreads() == 0; }, timeoutMs);
    }

    AppDirGuard m_state;
    PrinterPeer m_printer;
    FakeMainWindow m_window{m_printer.hostAddress()};
    AutoSend m_autoSend{m_window.links()};
};

TEST_F(AutoSendTest, CutPaperRepeatsTheCutEveryPeriodAndCounts) {
    m_autoSend.setCutPaperAuto(true);
    ASSERT_EQ(m_autoSend.setAutoSend(true, QStringLiteral("ignored"), false, 20),
              ContentError::None);
    EXPECT_EQ(m_autoSend.autoSendPeriod(), 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window.shown().size() >= 3; }, 10000));
    m_window.state().bChinese = 1;  // the next count comes in the new language
    ASSERT_TRUE(m_printer.waitForConnections(5, 10000));

    m_autoSend.setAutoSend(false, QString(), false, 20);
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_EQ(m_autoSend.autoSendRun(), 0);

    const auto perSend = m_printer.receivedPerConnection();
    ASSERT_GE(perSend.size(), 5u);
    for (const Bytes& bytes : perSend) {
        EXPECT_EQ(HexText(bytes), "1D 56 01 0A 0A");
    }
    const QStringList shown = m_window.shown();
    ASSERT_EQ(shown.size(), qsizetype(perSend.size()) + 1);
    EXPECT_EQ(shown[0], "The number of sent: 1");
    EXPECT_EQ(shown[1], "The number of sent: 2");
    const QString lastCount = QStringLiteral("发送次数: %1").arg(perSend.size());
    EXPECT_EQ(shown[shown.size() - 2], lastCount);
    EXPECT_EQ(shown.last(), kExitZh + lastCount);
    EXPECT_EQ(m_window.state().strStatus.get(), kExitZh + lastCount);
}

TEST_F(AutoSendTest, HexContentIsSentAsItsBytesEveryTime) {
    ASSERT_EQ(m_autoSend.setAutoSend(true, QStringLiteral("1B 40 0A"), true, 10),
              ContentError::None);
    ASSERT_TRUE(m_printer.waitForConnections(3, 10000));
    m_autoSend.setAutoSend(false, QString(), false, 10);
    ASSERT_TRUE(waitUntilEnded());
    for (const Bytes& bytes : m_printer.receivedPerConnection()) {
        EXPECT_EQ(HexText(bytes), "1B 40 0A");
    }
}

TEST_F(AutoSendTest, UnreachablePrinterEndsWithTheExitTextAndTheBoxStaysTicked) {
    PrinterPeer unreachable({kPrintPort}, PrinterPeer::Start::Later);
    m_window.setPrinterAddress(unreachable.hostAddress());

    ASSERT_EQ(m_autoSend.setAutoSend(true, QStringLiteral("ABC"), false, 10), ContentError::None);
    ASSERT_TRUE(waitUntilEnded());

    EXPECT_EQ(m_autoSend.autoSendRun(), 1);  // stuck: ticked, no thread
    EXPECT_EQ(m_window.shown().size(), 1);
    EXPECT_EQ(m_window.shown().last(),
              kExitEn +
                  "Network connection failed! If to confirm the current printer IP is correct, "
                  "the cable interface connected, and restart the printer after the connection "
                  "fails, you can try to increase timeout");
    EXPECT_EQ(unreachable.connectionCount(), 0);
}

TEST_F(AutoSendTest, BadContentStartsNoThreadAndLeavesTheFlagSet) {
    EXPECT_EQ(m_autoSend.setAutoSend(true, QString(), false, 10), ContentError::Empty);
    EXPECT_EQ(m_autoSend.autoSendRun(), 1);
    EXPECT_EQ(m_autoSend.setAutoSend(true, QStringLiteral("1B 4G"), true, 10),
              ContentError::BadHex);
    EXPECT_EQ(m_autoSend.autoSendRun(), 1);
    EXPECT_EQ(m_autoSend.activeThreads(), 0);
    QTest::qWait(100);
    EXPECT_EQ(m_printer.connectionCount(), 0);
    EXPECT_TRUE(m_window.shown().isEmpty());

    m_autoSend.setAutoSend(false, QString(), false, 10);
    EXPECT_EQ(m_autoSend.autoSendRun(), 0);
}

// Clearing and ticking again while the first thread sleeps its last pause: the first thread
// keeps its own bytes, sends no more and ends after the pause; the second sends its own content.
TEST_F(AutoSendTest, TickingAgainDuringTheLastPauseReplacesTheThreadNotItsBuffer) {
    ASSERT_EQ(m_autoSend.setAutoSend(true, QStringLiteral("41"), true, 1500), ContentError::None);
    ASSERT_TRUE(m_printer.waitForConnections(1, 10000));
    m_autoSend.setAutoSend(false, QString(), false, 1500);
    ASSERT_EQ(m_autoSend.setAutoSend(true, QStringLiteral("42"), true, 1500), ContentError::None);
    EXPECT_EQ(m_autoSend.activeThreads(), 2);

    // The first thread wakes, sees it has been replaced and ends; the second goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_autoSend.activeThreads() == 1; }, 10000));
    ASSERT_TRUE(m_printer.waitForConnections(3, 10000));
    m_autoSend.setAutoSend(false, QString(), false, 1500);
    ASSERT_TRUE(waitUntilEnded());

    const auto perSend = m_printer.receivedPerConnection();
    ASSERT_GE(perSend.size(), 3u);
    EXPECT_EQ(HexText(perSend[0]), "41");
    for (std::size_t i = 1; i < perSend.size(); ++i) {
        EXPECT_EQ(HexText(perSend[i]), "42") << i;
    }
    // Each thread showed its exit text once.
    const QStringList shown = m_window.shown();
    EXPECT_EQ(shown.filter(QRegularExpression("^" + QRegularExpression::escape(kExitEn))).size(),
              2);
}

// The thread has decided to send and waits for the links (the window is in a long send of its
// own); the box is cleared meanwhile. Once the links are free the stale send must not go out
// after whatever the window sent.
TEST_F(AutoSendTest, ABoxClearedWhileTheThreadWaitsForTheLinksSendsNothingMore) {
    {
        LinkManager::Hold windowSending = m_window.links().hold();
        ASSERT_EQ(m_autoSend.setAutoSend(true, QStringLiteral("ABC"), false, 10),
                  ContentError::None);
        QTest::qWait(200);  // the thread is waiting for the links now
        m_autoSend.setAutoSend(false, QString(), false, 10);
    }
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_EQ(m_printer.connectionCount(), 0);
    EXPECT_EQ(m_printer.receivedCount(), 0u);
}

TEST_F(AutoSendTest, ShutdownWakesAThreadFromALongPause) {
    ASSERT_EQ(m_autoSend.setAutoSend(true, QStringLiteral("A"), false, 65535), ContentError::None);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window.shown().size() >= 1; }, 10000));
    QElapsedTimer clock;
    clock.start();
    m_autoSend.shutdown();
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(m_autoSend.activeThreads(), 0);
    // After shutdown nothing starts any more.
    m_autoSend.setAutoSend(true, QStringLiteral("A"), false, 10);
    EXPECT_EQ(m_autoSend.activeThreads(), 0);
}

// The controller goes away (program exit) while its thread waits for a printer that never
// answers: the connect is cut short, the thread is joined, and it shows nothing in a window
// that may be gone.
TEST(AutoSendExit, DestroyingTheControllerDuringASendCutsTheSendShortAndJoins) {
    AppDirGuard state;
    SilentListener silent;
    FakeMainWindow window(silent.hostAddress());
    window.state().nPortType = PORT_NET;
    window.state().nNetTimeout.set(timeval{30, 0});
    QElapsedTimer clock;
    {
        auto autoSend = std::make_unique<AutoSend>(window.links());
        ASSERT_EQ(autoSend->setAutoSend(true, QStringLiteral("A"), false, 10), ContentError::None);
        QTest::qWait(200);  // inside the connect attempts now
        ASSERT_EQ(autoSend->activeThreads(), 1);
        clock.start();
    }
    EXPECT_LT(clock.elapsed(), 1500) << "the exit waited behind a 30 s connect";
    EXPECT_TRUE(window.shown().isEmpty());
}

}  // namespace
