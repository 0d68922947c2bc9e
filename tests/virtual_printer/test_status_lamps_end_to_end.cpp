// End to end: the status monitor window's lamps follow a condition changed in the real
// tarnwick-virtual-printer process, within a polling cycle or two.
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include "netadmin/net_monitor.h"
#include "netadmin/net_monitor_dialog.h"
#include "tests/support/app_dir_guard.h"
#include "tests/virtual_printer/virtual_printer_run.h"

namespace {

// The monitor asks every 200 ms (two pauses of 100 ms) plus the round trip.
constexpr qint64 kPollingPeriodMs = 200;

// Paper near end has no lamp of its own in the monitor, so it is not among these.
struct LampCase {
    const char* on;
    const char* off;
    std::uint32_t status;  // the configuration port's answer with the condition on
};

TEST_F(VirtualPrinterRun, StatusMonitorLampsFollowTheVirtualPrintersConditions) {
    AppDirGuard appDir;
    ProgramState state;  // the monitor address follows the printer's (bMonitorIpDefault)
    const std::uint32_t printer = *ParseDottedQuad(m_address);
    NetMonitor monitor(nullptr, nullptr);
    CNetMonitor window(monitor, state, [printer] { return printer; });
    window.show();
    window.control<QPushButton>(CNetMonitor::IDC_START)->click();
    const LampStates idle = LampsForStatus(0x10000000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.shownLamps() == idle; }, 10000));

    const LampCase cases[] = {
        {"cover-open on", "cover-open off", 0x30000000},
        {"paper-out on", "paper-out off", 0x10000C00},
        {"error fatal", "error none", 0x10200000},
        {"error recoverable", "error none", 0x10400000},
        {"drawer open", "drawer closed", 0x14000000},
        {"offline on", "offline off", 0x18000000},
    };
    for (const LampCase& c : cases) {
        SCOPED_TRACE(c.on);
        for (const bool on : {true, false}) {
            const LampStates expected = on ? LampsForStatus(c.status) : idle;
            ASSERT_NE(expected, window.shownLamps());
            QElapsedTimer timer;
            timer.start();
            m_printer.write(QByteArray(on ? c.on : c.off) + '\n');
            // Generous: the lamps must follow within the next polls, not eventually.
            EXPECT_TRUE(QTest::qWaitFor([&] { return window.shownLamps() == expected; },
                                        static_cast<int>(2 * kPollingPeriodMs + 300)));
            std::printf("lamps follow \"%s\" in %lld ms\n", on ? c.on : c.off,
                        static_cast<long long>(timer.elapsed()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return window.shownLamps() == expected; }, 5000));
        }
    }
    monitor.StopAndJoin();
}

}  // namespace
