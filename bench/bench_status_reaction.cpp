// How soon the status monitor window shows a change of the printer's status: a loopback printer
// answers the status requests on its configuration port, its status is changed at random moments
// and the time until the window's lamps show the new status is taken (the lamps are set on the
// window's thread; the paint follows in the same turn of its event loop). The goal is one
// polling cycle of the monitor.
// Prints the percentiles:
//     RESULT status_reaction_p50_ms <ms>
//     RESULT status_reaction_p95_ms <ms>
//
//     build-bench/bin/bench_status_reaction [CHANGES]     (40 changes)
#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "bench/child_run.h"
#include "core/program_state.h"
#include "link/net_socket.h"
#include "netadmin/net_monitor.h"
#include "netadmin/net_monitor_dialog.h"
#include "tests/support/printer_peer.h"

namespace {

// Two replies that light different lamps: paper present and online, or out of paper.
constexpr std::uint32_t kStatuses[2] = {0x14000000, 0x14000C00};

Bytes Reply(std::uint32_t status) {
    return Bytes{static_cast<std::uint8_t>(status >> 24), static_cast<std::uint8_t>(status >> 16),
                 static_cast<std::uint8_t>(status >> 8), static_cast<std::uint8_t>(status)};
}

// Runs the event loop until the window shows `lamps`; false after `timeoutMs`.
bool WaitForLamps(const CNetMonitor& window, const LampStates& lamps, int timeoutMs) {
    const std::int64_t end = bench::MonotonicNs() + std::int64_t{timeoutMs} * 1000000;
    while (window.shownLamps() != lamps) {
        if (bench::MonotonicNs() > end) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int changes = argc > 1 ? std::atoi(argv[1]) : 40;
    NetStartup();
    PrinterPeer printer({kConfigPort});
    std::atomic<std::uint32_t> status{kStatuses[0]};
    printer.setResponder([&](const Bytes&) { return Reply(status.load()); });

    NetMonitor monitor(nullptr, nullptr);
    ProgramState state;  // the monitor address follows the printer's
    CNetMonitor window(monitor, state, [&] { return printer.hostAddress(); });
    window.show();
    QTimer wake;  // the event loop wakes now and then even when nothing arrives
    wake.start(50);
    window.control<QPushButton>(CNetMonitor::IDC_START)->click();
    if (!WaitForLamps(window, LampsForStatus(kStatuses[0]), 5000)) {
        std::fprintf(stderr, "the monitor never showed the printer's status\n");
        return 1;
    }
    std::mt19937 random(7);
    std::vector<double> delays;
    for (int change = 1; change <= changes; ++change) {
        // A random moment within the polling cycle.
        QEventLoop idle;
        QTimer::singleShot(std::uniform_int_distribution<int>(50, 350)(random), &idle,
                           &QEventLoop::quit);
        idle.exec();
        const std::uint32_t next = kStatuses[change % 2];
        const std::int64_t start = bench::MonotonicNs();
        status = next;
        if (!WaitForLamps(window, LampsForStatus(next), 5000)) {
            std::fprintf(stderr, "change %d never shown\n", change);
            return 1;
        }
        delays.push_back(static_cast<double>(bench::MonotonicNs() - start) / 1e6);
    }
    window.control<QPushButton>(CNetMonitor::IDC_STOP)->click();
    monitor.StopAndJoin();
    std::printf("%d changes: min %.1f ms, p50 %.1f ms, p95 %.1f ms, max %.1f ms\n", changes,
                bench::Percentile(delays, 0), bench::Percentile(delays, 50),
                bench::Percentile(delays, 95), bench::Percentile(delays, 100));
    std::printf("RESULT status_reaction_p50_ms %.1f\n", bench::Percentile(delays, 50));
    std::printf("RESULT status_reaction_p95_ms %.1f\n", bench::Percentile(delays, 95));
    return 0;
}
