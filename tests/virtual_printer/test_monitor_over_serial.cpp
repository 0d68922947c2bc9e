// The status monitor window on a serial link: the real virtual printer serves the
// pseudo-terminal, its switches change its state, and the window's lamps follow.
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/program_state.h"
#include "link/link_manager.h"
#include "netadmin/net_monitor.h"
#include "netadmin/net_monitor_dialog.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/dialog_pictures.h"
#include "tests/support/lamp_text.h"
#include "tests/virtual_printer/virtual_printer_run.h"

namespace {

class MonitorOverSerial : public SerialPrinterRun {
protected:
    void TearDown() override {
        m_monitor.StopAndJoin();
        SerialPrinterRun::TearDown();
    }
    bool waitForLamps(const CNetMonitor* window, const std::string& lamps) {
        return QTest::qWaitFor([&] { return LampText(window->shownLamps()) == lamps; }, 5000);
    }

    AppDirGuard m_state;
    LinkManager m_links{[this] {
        LinkSettings settings;
        settings.portType = PORT_COM;
        settings.comName = m_serialPath;
        settings.chinese = false;
        return settings;
    }};
    ProgramState m_program;
    NetMonitor m_monitor{nullptr, nullptr};
};

// Lamps, lamp 0 first: AutoRec, Fatal, Busy, NearEnd, Cash, Feed, Cut, Cover, NoPaper, Online.
struct SwitchCase {
    QByteArray on;
    QByteArray off;
    std::string lamps;
};

TEST_F(MonitorOverSerial, LampsFollowThePrintersSwitchesInBothLanguages) {
    const SwitchCase cases[] = {
        {"cover-open on", "cover-open off", "GGGGRGGRGR"},
        {"paper-out on", "paper-out off", "GGGGRGGGRR"},
        {"drawer open", "drawer closed", "GGGGGGGGGG"},
        {"error recoverable", "error none", "RGGGRGGGGR"},
        {"near-end on", "near-end off", "GGGRRGGGGG"},
    };
    for (const bool chinese : {true, false}) {
        m_program.bChinese = chinese ? 1 : 0;
        QPointer<CNetMonitor> window = CNetMonitor::Open(
            m_monitor, m_program, [] { return quint32{0}; }, &m_links);
        window->control<QPushButton>(CNetMonitor::IDC_START)->click();
        EXPECT_TRUE(m_monitor.pollsLink());
        ASSERT_TRUE(waitForLamps(window, "GGGGRGGGGG"));  // ready, the drawer closed
        for (const SwitchCase& c : cases) {
            condition(c.on);
            EXPECT_TRUE(waitForLamps(window, c.lamps))
                << c.on.toStdString() << " shows " << LampText(window->shownLamps());
            if (&c == &cases[0]) {
                EXPECT_TRUE(ClippedTexts(window).isEmpty());
                EXPECT_TRUE(SaveDialogPicture(
                    window, chinese ? "net_monitor_serial_zh" : "net_monitor_serial_en"));
            }
            condition(c.off);
        }
        EXPECT_TRUE(waitForLamps(window, "GGGGRGGGGG"));
        // Offline is an answer: the drawer and online lamps, the others still green.
        condition("offline on");
        EXPECT_TRUE(waitForLamps(window, "GGGGRGGGGR"));
        condition("offline off");
        window->close();  // deletes itself and stops the polling
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_monitor.threadAlive(); }, 2000));
    }
}

// The virtual printer serves the pty's master and keeps its slave open: it is the printer at the
// other end of the line, not a program in the way. A program that really holds the port is
// still named.
TEST_F(MonitorOverSerial, DoctorDoesNotTakeThePrinterServingThePtyForAHolder) {
    const QStringList serial{"--port", "com", "--com", m_serialPath};
    QString report = cli({"doctor"}, 0, serial);
    EXPECT_TRUE(report.contains("Programs holding the port: no other program has it open\n"))
        << report.toStdString();
    QProcess holder;
    holder.setStandardInputFile(m_serialPath);
    holder.start("sleep", {"30"});
    ASSERT_TRUE(holder.waitForStarted());
    report = cli({"doctor"}, 0, serial);
    EXPECT_TRUE(report.contains("Programs holding the port: held by sleep (pid " +
                                QString::number(holder.processId()) + ")"))
        << report.toStdString();
    EXPECT_FALSE(report.contains("tarnwick-virtual-printer")) << report.toStdString();
    holder.kill();
    holder.waitForFinished();
}

}  // namespace
