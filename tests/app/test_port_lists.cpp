#include <gtest/gtest.h>
#include <termios.h>

#include <QFile>

#include "app/port_lists.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "link/serial_port.h"
#include "link/serial_speed.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/fifo_printer.h"
#include "tests/support/pty_pair.h"

namespace {

class PortListsTest : public testing::Test {
protected:
    // What the last handler put in the status text, also shown in the status line.
    QString shownStatus() const {
        const QStringList shown = m_window.shown();
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.value(shown.size() - 1), m_window.state().strStatus.get());
        return m_window.state().strStatus.get();
    }
    bool parallelOpen() { return m_window.links().hold().parallel().isOpen(); }
    bool serialOpen() { return m_window.links().hold().serial().isOpen(); }
    void openSerial(const QString& path) {
        LinkSettings settings;
        settings.comName = path;
        ASSERT_TRUE(m_window.links().hold().serial().open(settings));
    }

    AppDirGuard m_state;
    FakeMainWindow m_window;
    LinkManager& m_links = m_window.links();
};

TEST_F(PortListsTest, MissingParallelPortIsReported) {
    const QString missing = m_state.dir() + QStringLiteral("/lp5");
    struct Case {
        int chinese;
        QString name;
        QString status;
    };
    QList<Case> cases = {
        {0, missing, missing + " is invalid,Please re-select the parallel port!"},
        {1, missing, missing + QString::fromUtf8("无效,请重新选择并口!")},
        {0, QString(), " is invalid,Please re-select the parallel port!"},
    };
    if (!QFile::exists(QStringLiteral("/dev/lp1"))) {
        cases.append({0, "LPT2", "LPT2 is invalid,Please re-select the parallel port!"});
        cases.append({1, "LPT2", QString::fromUtf8("LPT2无效,请重新选择并口!")});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.status));
        m_window.state().bChinese = c.chinese;
        OnLptListChanged(m_links, m_window.state(), c.name);
        EXPECT_EQ(shownStatus(), c.status);
        EXPECT_EQ(m_window.state().strLptName.get(), c.name);
        EXPECT_FALSE(parallelOpen());
    }
}

TEST_F(PortListsTest, ChosenParallelPortOpensAndTheOldOneCloses) {
    FifoPrinter first(m_state.dir() + QStringLiteral("/lp0"));
    FifoPrinter second(m_state.dir() + QStringLiteral("/lp1"));
    ASSERT_TRUE(first.isOpen() && second.isOpen());

    m_window.state().bChinese = 0;
    OnLptListChanged(m_links, m_window.state(), first.path());
    EXPECT_EQ(shownStatus(), "Open " + first.path() + QString::fromUtf8(" Successfully！"));
    EXPECT_TRUE(parallelOpen());
    EXPECT_EQ(OpenDescriptorCount(first.path()), 2);  // the printer's end and ours

    m_window.state().bChinese = 1;
    OnLptListChanged(m_links, m_window.state(), second.path());
    EXPECT_EQ(shownStatus(),
              QString::fromUtf8("打开") + second.path() + QString::fromUtf8("成功！"));
    EXPECT_EQ(m_window.state().strLptName.get(), second.path());
    EXPECT_EQ(OpenDescriptorCount(first.path()), 1);
    EXPECT_EQ(OpenDescriptorCount(second.path()), 2);

    // Choosing the same port again reopens it rather than opening it twice.
    OnLptListChanged(m_links, m_window.state(), second.path());
    EXPECT_EQ(OpenDescriptorCount(second.path()), 2);
}

TEST_F(PortListsTest, SerialPortChoiceClosesThePortAndNamesIt) {
    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    openSerial(pty.slavePath());
    ASSERT_EQ(OpenDescriptorCount(pty.slavePath()), 2);

    for (int chinese : {0, 1}) {
        m_window.state().bChinese = chinese;
        OnComListChanged(m_links, m_window.state(), QStringLiteral("COM3"));
        EXPECT_EQ(shownStatus(), QStringLiteral("Serial Port: COM3"));
    }
    EXPECT_EQ(m_window.state().strComName.get(), QStringLiteral("COM3"));
    EXPECT_FALSE(serialOpen());
    EXPECT_EQ(OpenDescriptorCount(pty.slavePath()), 1);  // only the pair's own end is left
}

TEST_F(PortListsTest, BaudListSetsTheRate) {
    const struct {
        int index;
        int rate;
    } cases[] = {{0, 1200},  {1, 2400},  {2, 4800},   {3, 9600},   {4, 19200},
                 {5, 38400}, {6, 57600}, {7, 115200}, {8, 128000}, {-1, 128000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(BaudRateForIndex(c.index), c.rate);
        for (int chinese : {0, 1}) {
            m_window.state().bChinese = chinese;
            OnBaudListChanged(m_links, m_window.state(), c.index);
            EXPECT_EQ(m_window.state().nBaudRate.load(), c.rate);
            EXPECT_EQ(shownStatus(), QStringLiteral("BaudRate=%1").arg(c.rate));
        }
    }
    EXPECT_FALSE(serialOpen());  // a closed port stays closed
}

TEST_F(PortListsTest, BaudListChangesAnOpenPort) {
    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    openSerial(pty.slavePath());
    OnBaudListChanged(m_links, m_window.state(), 4);
    EXPECT_EQ(CurrentLineRate(pty.slaveFd()), 19200);
    OnBaudListChanged(m_links, m_window.state(), -1);
    EXPECT_EQ(CurrentLineRate(pty.slaveFd()), 128000);
    EXPECT_EQ(shownStatus(), QStringLiteral("BaudRate=128000"));
}

TEST_F(PortListsTest, FlowListActsOnAnOpenPortOnlyAndShowsNothing) {
    m_window.state().strStatus.set(QStringLiteral("before"));
    OnFlowListChanged(m_links, 1);  // port closed: no effect
    EXPECT_FALSE(serialOpen());

    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    openSerial(pty.slavePath());
    OnFlowListChanged(m_links, 3);
    termios t{};
    ASSERT_EQ(tcgetattr(pty.slaveFd(), &t), 0);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t{IXON | IXOFF});
    OnFlowListChanged(m_links, 2);
    ASSERT_EQ(tcgetattr(pty.slaveFd(), &t), 0);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);

    EXPECT_EQ(m_window.state().strStatus.get(), QStringLiteral("before"));
    EXPECT_TRUE(m_window.shown().isEmpty());
}

}  // namespace
