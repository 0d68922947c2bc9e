// Auto-send at a 10 ms period for 10 s over TCP to a loopback printer: the sends achieved
// against the most the sending rules allow, 10 s / (period + the 25 ms wait after each network
// send + the connect time measured against the same printer). Every send connects anew.
// Prints the figures of each run, then the medians:
//     RESULT auto_send_ratio <sends / most allowed>
//     RESULT auto_send_cycle_ratio <the shortest cycle allowed / the median cycle>
// The second tells a steady delay of our own from a few long cycles (threads woken late on a
// busy machine).
//
//     build-bench/bin/bench_auto_send [SECONDS [RUNS]]     (10 s, 3 runs)
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <mutex>

#include "app/auto_send.h"
#include "bench/child_run.h"
#include "core/program_state.h"
#include "core/status_sink.h"
#include "link/link_manager.h"
#include "link/net_socket.h"
#include "tests/support/printer_peer.h"

namespace {

constexpr int kPeriodMs = 10;
constexpr double kWaitAfterSendMs = 25;
constexpr int kConnectProbes = 200;

// The median time of a connect to the printer (and its close), milliseconds.
double ConnectMs(const PrinterPeer& printer) {
    std::vector<double> times;
    for (int i = 0; i < kConnectProbes; ++i) {
        SOCKET sock = INVALID_SOCKET;
        const std::int64_t start = bench::MonotonicNs();
        const bool connected =
            NetConnect(sock, printer.address(), timeval{1, 0}) == net_connect::kConnected;
        times.push_back(static_cast<double>(bench::MonotonicNs() - start) / 1e6);
        NetClose(sock);
        if (!connected) {
            return -1;
        }
    }
    return bench::Median(times);
}

// Told when each send starts: the time between two starts is one whole cycle (connect, send,
// the wait after it, the period, and the threads' wake-ups).
class SendStarts : public StatusSink {
public:
    void showStatusText(const QString&) override {}
    void showBusyCursor() override {
        std::lock_guard lock(m_mutex);
        m_starts.push_back(bench::MonotonicNs());
    }
    // The cycles in milliseconds; forgets them.
    std::vector<double> takeCycles() {
        std::lock_guard lock(m_mutex);
        std::vector<double> cycles;
        for (std::size_t i = 1; i < m_starts.size(); ++i) {
            cycles.push_back(static_cast<double>(m_starts[i] - m_starts[i - 1]) / 1e6);
        }
        m_starts.clear();
        return cycles;
    }

private:
    std::mutex m_mutex;
    std::vector<std::int64_t> m_starts;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    NetStartup();
    PrinterPeer printer;
    printer.setRecording(false);
    LinkManager links([&] {
        LinkSettings settings;
        settings.portType = PORT_NET;
        settings.printerAddress = printer.hostAddress();
        settings.chinese = false;
        return settings;
    });
    SendStarts starts;
    links.setObserver(&starts);
    std::vector<double> ratios;
    std::vector<double> sendCounts;
    std::vector<double> mostCounts;
    std::vector<double> cycleRatios;  // the rules' shortest cycle / the median cycle
    for (int run = 0; run < runs; ++run) {
        const int probesFrom = printer.connectionCount();
        const double connectMs = ConnectMs(printer);
        // Every probe accepted before counting: the printer accepts them a little later.
        if (connectMs < 0 || !printer.waitForConnections(probesFrom + kConnectProbes, 5000)) {
            std::fprintf(stderr, "cannot connect to the printer\n");
            return 1;
        }
        const int before = printer.connectionCount();
        {
            AutoSend autoSend(links);
            if (autoSend.setAutoSend(true, QStringLiteral("1B 40 0A"), true, kPeriodMs) !=
                ContentError::None) {
                std::fprintf(stderr, "auto-send did not start\n");
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            autoSend.setAutoSend(false, QString(), true, kPeriodMs);
            autoSend.shutdown();
        }
        const int sends = printer.connectionCount() - before;
        const std::vector<double> cycles = starts.takeCycles();
        const double most = seconds * 1000.0 / (kPeriodMs + kWaitAfterSendMs + connectMs);
        ratios.push_back(sends / most);
        sendCounts.push_back(sends);
        mostCounts.push_back(most);
        cycleRatios.push_back((kPeriodMs + kWaitAfterSendMs + connectMs) /
                              bench::Percentile(cycles, 50));
        std::printf(
            "run %d: %d sends in %.0f s, connect %.3f ms, most allowed %.0f: %.1f %%; "
            "cycle p50 %.2f ms, p90 %.2f ms, max %.1f ms\n",
            run, sends, seconds, connectMs, most, 100.0 * sends / most,
            bench::Percentile(cycles, 50), bench::Percentile(cycles, 90),
            bench::Percentile(cycles, 100));
    }
    std::printf("RESULT auto_send_ratio %.3f\n", bench::Median(ratios));
    std::printf("RESULT auto_send_sends %.0f\n", bench::Median(sendCounts));
    std::printf("RESULT auto_send_most %.0f\n", bench::Median(mostCounts));
    std::printf("RESULT auto_send_cycle_ratio %.3f\n", bench::Median(cycleRatios));
    return 0;
}
