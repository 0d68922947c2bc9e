// The main window's network group and the status monitor window, headless, against loopback
// printers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <mutex>

#include "core/dotted_quad.h"
#include "core/program_state.h"
#include "link/cancel_signal.h"
#include "netadmin/local_host_address.h"
#include "netadmin/net_monitor.h"
#include "netadmin/net_monitor_dialog.h"
#include "netadmin/netadmin_window.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/hex_text.h"
#include "tests/support/printer_peer.h"
#include "tests/support/pty_pair.h"
#include "ui/ip_address_edit.h"

namespace {

class NetAdminWindowTest : public MainWindowTest {
protected:
    void startWith(quint32 printer) {
        start();
        ctl<IpAddressEdit>(1011)->setAddress(printer);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        if (window) {
            EndNetMonitor(window->netMonitor());
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<CNetMonitor*>(w)) {
                delete w;
            }
        }
    }
    QString statusLine() { return ctl<QLineEdit>(1105)->text(); }
    CNetMonitor* openMonitor() {
        window->runCommand(1067);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* monitor = qobject_cast<CNetMonitor*>(w); monitor && monitor->isVisible()) {
                return monitor;
            }
        }
        return nullptr;
    }
};

TEST_F(NetAdminWindowTest, ConnectTestTellsBothOutcomesAndMovesTheMonitorAddress) {
    PrinterPeer printer({kPrintPort});
    PrinterPeer absent({kPrintPort}, PrinterPeer::Start::Later);
    startWith(printer.hostAddress());
    window->state().bMonitorIpDefault = 1;
    window->runCommand(32839);  // English
    window->runCommand(1015);
    EXPECT_EQ(ui.lastText(), "Connection successful");
    EXPECT_EQ(statusLine(), "Connection successful");
    ctl<IpAddressEdit>(1011)->setAddress(absent.hostAddress());
    window->runCommand(1015);
    EXPECT_EQ(ui.lastText(), "Connection fails");
    EXPECT_EQ(statusLine(), "Connection fails");
    EXPECT_EQ(HostAddress(window->state().addrMonitor.get()),
              absent.hostAddress());  // even after a failure
}

TEST_F(NetAdminWindowTest, SetIdSendsToTheConfigurationPortAndShowsTheResult) {
    PrinterPeer printer({kConfigPort});
    startWith(printer.hostAddress());
    window->runCommand(32839);  // English
    ctl<IpAddressEdit>(1013)->setAddress(0x00000102);
    window->runCommand(1017);
    ASSERT_TRUE(printer.waitForBytes(9, 5000));
    EXPECT_EQ(HexText(printer.received()), "1F 1B 1F 33 00 00 01 02 00");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return statusLine() == "Network send data successfully"; }, 5000))
        << statusLine().toStdString();
    EXPECT_TRUE(ctl(1017)->isEnabled());
}

// Set IP with its network steps replaced by a stand-in that records them and waits as the real
// ones do: the adapter's settle time (`settleDivisor` shortens it), the boxes and status line,
// the wait before the restore.
class SetIpStandIn {
public:
    explicit SetIpStandIn(int settleDivisor) {
        UseAddressAssigner([this, settleDivisor](LinkManager&, const SetIpFields& fields,
                                                 AddressAssignmentView& view,
                                                 const SetIpWaits& waits) {
            record("path to " + DottedQuad(fields.printerIp) + " added");
            if (!SleepUnlessCancelled(waits.settle / settleDivisor, waits.cancel)) {
                record("cancelled, path removed");
                return SetIpResult::Cancelled;
            }
            record("sent " + DottedQuad(fields.newIp));
            view.messageBox("first box");
            view.messageBox("second box");
            view.showStatusLine("after the send");
            SleepUnlessCancelled(waits.beforeRestore / settleDivisor, waits.cancel);
            record("restored");
            return SetIpResult::AddressSet;
        });
    }
    ~SetIpStandIn() { UseAddressAssigner({}); }
    QStringList steps() const {
        std::lock_guard lock(m_mutex);
        return m_steps;
    }

private:
    void record(const QString& step) {
        std::lock_guard lock(m_mutex);
        m_steps << step;
    }
    mutable std::mutex m_mutex;
    QStringList m_steps;
};

// While the waits run the window keeps handling events and shows it is busy; the boxes come in
// order, the printer field takes the new address and what was typed meanwhile stays.
TEST_F(NetAdminWindowTest, SetIpWaitsBesideTheWindowAndShowsItIsBusy) {
    SetIpStandIn standIn(10);  // 500 ms and 300 ms
    startWith(0xC0A87B64);
    window->runCommand(32839);  // English
    ctl<IpAddressEdit>(1012)->setAddress(0x0A000063);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);

    window->runCommand(1016);
    EXPECT_FALSE(ctl(1016)->isEnabled());
    EXPECT_FALSE(ctl(1017)->isEnabled());
    EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);
    EXPECT_EQ(statusLine(), "Setting up the printer, please wait...");
    window->runCommand(1016);  // a second click while it runs starts nothing
    ctl<QPlainTextEdit>(1019)->setPlainText("typed meanwhile");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl(1016)->isEnabled(); }, 5000));

    EXPECT_GT(ticks, 20);  // the timer ticked through the waits
    EXPECT_EQ(standIn.steps(),
              QStringList({"path to 192.168.123.100 added", "sent 10.0.0.99", "restored"}));
    EXPECT_EQ(ui.texts(), QStringList({"first box", "second box"}));
    EXPECT_EQ(statusLine(), "after the send");
    EXPECT_EQ(ctl<IpAddressEdit>(1011)->address(), 0x0A000063u);
    EXPECT_EQ(ctl<QPlainTextEdit>(1019)->toPlainText(), "typed meanwhile");
    EXPECT_TRUE(ctl(1017)->isEnabled());
    EXPECT_NE(window->cursor().shape(), Qt::BusyCursor);
}

// Closing the window during the adapter's 5 s settle time cancels the wait: the window goes at
// once and the path is removed.
TEST_F(NetAdminWindowTest, CloseDuringSetIpEndsAtOnceAndRemovesThePath) {
    SetIpStandIn standIn(1);
    startWith(0xC0A87B64);
    ctl<IpAddressEdit>(1012)->setAddress(0x0A000063);
    window->runCommand(1016);
    ASSERT_TRUE(QTest::qWaitFor([&] { return standIn.steps().size() == 1; }, 2000));
    QElapsedTimer closing;
    closing.start();
    finish();
    EXPECT_LT(closing.elapsed(), 2500);  // half the settle time it would otherwise wait out
    EXPECT_EQ(standIn.steps(),
              QStringList({"path to 192.168.123.100 added", "cancelled, path removed"}));
}

TEST_F(NetAdminWindowTest, PingWithoutATerminalSaysHowToPingByHand) {
    startWith(0xC0A87B64);
    window->runCommand(32839);  // English
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QDir::temp().filePath("no-such-folder").toUtf8());
    window->runCommand(1018);
    qputenv("PATH", path);
    EXPECT_TRUE(ui.lastText().startsWith("No terminal window could be opened for ping (tried: "));
    EXPECT_TRUE(ui.lastText().endsWith("ping 192.168.123.100")) << ui.lastText().toStdString();
}

TEST_F(NetAdminWindowTest, SetIpInTheSameNetworkChangesThePrinterField) {
    PrinterPeer printer({kConfigPort});  // 127.0.0.N: the local address is elsewhere
    startWith(printer.hostAddress());
    ctl<IpAddressEdit>(1010)->setAddress(printer.hostAddress() ^ 0x7F);  // shown, then refreshed
    window->runCommand(1014);
    EXPECT_EQ(ctl<IpAddressEdit>(1010)->address(), LocalHostAddress());
    EXPECT_EQ(ctl<IpAddressEdit>(1011)->address(), printer.hostAddress());  // kept
}

TEST_F(NetAdminWindowTest, MonitorWindowShowsTheLampsAndEndsItsThreadOnReturn) {
    PrinterPeer printer({kConfigPort});
    printer.setResponder([](const Bytes&) { return Bytes{0x14, 0x00, 0x0C, 0x00}; });
    startWith(printer.hostAddress());
    window->state().bMonitorIpDefault = 1;
    for (const bool chinese : {true, false}) {
        window->runCommand(chinese ? 32840 : 32839);
        CNetMonitor* monitor = openMonitor();
        ASSERT_NE(monitor, nullptr);
        monitor->control<QPushButton>(CNetMonitor::IDC_START)->click();
        // NoPaper red, the drawer green, the rest green.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return monitor->shownLamps() == LampsForStatus(0x14000C00); }, 5000));
        const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
        QDir().mkpath(dir);
        EXPECT_TRUE(
            monitor->grab().save(dir + (chinese ? "/net_monitor_zh.png" : "/net_monitor_en.png")));
        EXPECT_FALSE(window->netMonitor().Start(printer.hostAddress()));  // one thread only
        QPointer<CNetMonitor> alive(monitor);
        monitor->control<QPushButton>(CNetMonitor::IDC_RETURN)->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 2000));  // deleted on close
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->netMonitor().threadAlive(); }, 3000));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return statusLine() ==
                       (chinese ? "网络监控已退出" : "Network monitoring has quit!");
            },
            2000));
    }
    EXPECT_EQ(printer.connectionCount(), 2);
}

TEST_F(NetAdminWindowTest, StopWhileUnreachableTurnsTheLampsBlackAtOnce) {
    PrinterPeer printer({kConfigPort}, PrinterPeer::Start::Later);
    startWith(printer.hostAddress());
    window->state().bMonitorIpDefault = 1;
    CNetMonitor* monitor = openMonitor();
    ASSERT_NE(monitor, nullptr);
    monitor->control<QPushButton>(CNetMonitor::IDC_START)->click();
    QTest::qWait(300);
    monitor->control<QPushButton>(CNetMonitor::IDC_STOP)->click();
    EXPECT_EQ(monitor->shownLamps(), AllLamps(Lamp::Black));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->netMonitor().threadAlive(); }, 3000));
}

// The monitor belongs to the main window: closing the window while a monitor window runs
// stops the thread and takes the monitor window with it, so neither reaches a window that is
// gone (the sanitizer runs catch a late call).
TEST_F(NetAdminWindowTest, ClosingTheMainWindowEndsTheMonitorAndItsWindows) {
    PrinterPeer printer({kConfigPort});
    printer.setResponder([](const Bytes&) { return Bytes{0x14, 0x00, 0x0C, 0x00}; });
    startWith(printer.hostAddress());
    window->state().bMonitorIpDefault = 1;
    QPointer<CNetMonitor> first(openMonitor());
    ASSERT_FALSE(first.isNull());
    first->control<QPushButton>(CNetMonitor::IDC_START)->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return first->shownLamps() == LampsForStatus(0x14000C00); }, 5000));
    QPointer<CNetMonitor> second(
        new CNetMonitor(window->netMonitor(), window->state(), [] { return 0u; }));
    ASSERT_TRUE(window->netMonitor().threadAlive());

    finish();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return printer.openConnectionCount() == 0; }, 3000));
}

// The busy window during Set IP's settle time, in both languages (build/screenshots).
TEST_F(NetAdminWindowTest, PicturesOfTheBusyWindowDuringSetIp) {
    SetIpStandIn standIn(10);
    startWith(0xC0A87B64);
    ctl<IpAddressEdit>(1012)->setAddress(0x0A000063);
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    for (const bool chinese : {true, false}) {
        window->runCommand(chinese ? 32840 : 32839);
        window->runCommand(1016);
        ASSERT_FALSE(ctl(1016)->isEnabled());
        EXPECT_TRUE(
            window->grab().save(dir + (chinese ? "/set_ip_busy_zh.png" : "/set_ip_busy_en.png")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return ctl(1016)->isEnabled(); }, 5000));
    }
}

// With the serial port selected the window polls it through the main window's link manager,
// and closing the window ends the polling.
TEST_F(NetAdminWindowTest, MonitorWindowPollsTheSelectedSerialPortUntilClosed) {
    PtyPair silent;
    ASSERT_TRUE(silent.isOpen());
    silent.startReading();
    startWith(0x7F000001);
    window->state().nPortType = PORT_COM;
    window->state().strComName.set(silent.slavePath());
    CNetMonitor* monitor = openMonitor();
    ASSERT_NE(monitor, nullptr);
    monitor->control<QPushButton>(CNetMonitor::IDC_START)->click();
    const QByteArray request("\x10\x04\x01", 3);
    EXPECT_EQ(silent.waitForBytes(3, std::chrono::seconds(5)), request);
    // Nothing answers: Online red and the rest black, unlike an answered fault.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            LampStates silentLamps = AllLamps(Lamp::Black);
            silentLamps[kLampOnline] = Lamp::Red;
            return monitor->shownLamps() == silentLamps;
        },
        5000));
    QPointer<CNetMonitor> alive(monitor);
    monitor->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->netMonitor().threadAlive(); }, 2000));
}

}  // namespace
