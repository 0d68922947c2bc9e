// File data send over TCP against socat: tarnwick-cli's send-file (the window's own code) and
// `socat -u FILE:… TCP:…` send the same file to the same loopback sink, taking turns. A run
// lasts from the start of the program until it has ended and the sink has every byte.
// Prints each run, then the medians:
//     RESULT file_send_ratio <tarnwick-cli time / socat time>
//     RESULT file_send_peak_mib <tarnwick-cli's peak resident memory>
//
//     build-bench/bin/bench_file_send [SIZE_MIB [RUNS]]     (256 MiB, 5 runs)
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/child_run.h"
#include "tests/support/empty_settings_file.h"
#include "tests/support/printer_peer.h"

int main(int argc, char** argv) {
    const long long sizeMiB = argc > 1 ? std::atoll(argv[1]) : 256;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const long long size = sizeMiB * 1024 * 1024;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        QByteArray block(1 << 20, Qt::Uninitialized);
        std::uint32_t x = 12345;
        for (long long at = 0; at < size; at += block.size()) {
            for (char& c : block) {
                x = x * 1103515245u + 12345u;
                c = static_cast<char>(x >> 24);
            }
            file.write(block);
        }
    }
    PrinterPeer sink;
    sink.setRecording(false);
    const std::string address = sink.addressText().toStdString();
    const std::string file = path.toStdString();
    const std::vector<std::vector<std::string>> programs = {
        {"/usr/bin/socat", "-u", "FILE:" + file, "TCP:" + address + ":9100"},
        {bench::ProgramDir() + "/tarnwick-cli", "--ini", EmptySettingsFile().toStdString(),
         "--port", "net", "--ip", address, "--lang", "en", "send-file", file},
    };
    std::vector<double> times[2];
    std::vector<double> peaks[2];
    // One unmeasured turn each: the file in the page cache, the programs' libraries loaded.
    for (int run = -1; run < runs; ++run) {
        for (int which = 0; which < 2; ++which) {
            const std::size_t before = sink.receivedCount();
            const bench::ChildRun child = bench::RunChild(programs[which]);
            const bool whole = sink.waitForBytes(before + static_cast<std::size_t>(size), 60000);
            const double ms = static_cast<double>(bench::MonotonicNs() - child.startNs) / 1e6;
            if (child.exitCode != 0 || !whole) {
                std::fprintf(stderr, "%s failed: exit %d, %zu of %lld bytes\n",
                             programs[which][0].c_str(), child.exitCode,
                             sink.receivedCount() - before, size);
                return 1;
            }
            if (run >= 0) {
                times[which].push_back(ms);
                peaks[which].push_back(static_cast<double>(child.peakKiB) / 1024.0);
                std::printf("run %d %-12s %8.1f ms  peak %6.1f MiB\n", run,
                            which ? "tarnwick-cli" : "socat", ms,
                            static_cast<double>(child.peakKiB) / 1024.0);
            }
        }
    }
    const double socat = bench::Median(times[0]);
    const double cli = bench::Median(times[1]);
    std::printf(
        "median %lld MiB: socat %.1f ms, tarnwick-cli %.1f ms (peak %.1f MiB, socat %.1f)\n",
        sizeMiB, socat, cli, bench::Median(peaks[1]), bench::Median(peaks[0]));
    std::printf("RESULT file_send_ratio %.3f\n", cli / socat);
    std::printf("RESULT file_send_peak_mib %.1f\n", bench::Median(peaks[1]));
    return 0;
}
