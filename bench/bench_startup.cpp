// Start-up of tarnwick against a minimal Qt Widgets program (bench_minimal_window), all on the
// offscreen platform, taking turns: the time from the start of the process to its first painted
// frame, and its peak resident memory, which it reaches once shown (it ends right after). The
// minimal program runs twice: an empty window, and a window of text (font database and a
// Chinese font loaded, as tarnwick must), which shows what text alone costs.
// Prints each run, then the medians:
//     RESULT startup_time_ratio <tarnwick / empty window>
//     RESULT startup_memory_ratio <tarnwick / empty window>
//     RESULT startup_time_ratio_text <tarnwick / window of text>
//     RESULT startup_memory_ratio_text <tarnwick / window of text>
// and the medians themselves (startup_ms_*, startup_mib_*).
//
//     build-bench/bin/bench_startup [RUNS]     (15 runs)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/child_run.h"

namespace {

// The time of the first paint the program printed, from its start; negative when it printed none.
double FirstPaintMs(const bench::ChildRun& run) {
    const auto at = run.out.find("first-paint ");
    if (at == std::string::npos) {
        return -1;
    }
    const long long ns = std::atoll(run.out.c_str() + at + 12);
    return static_cast<double>(ns - run.startNs) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    const std::string dir = bench::ProgramDir();
    const std::vector<std::vector<std::string>> programs = {
        {dir + "/bench_minimal_window"},
        {dir + "/bench_minimal_window", "--text"},
        {dir + "/tarnwick"}};
    const char* const names[] = {"empty", "text", "tarnwick"};
    const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen",
                                          "TARNWICK_EXIT_AT_FIRST_PAINT=1"};
    std::vector<double> times[3];
    std::vector<double> peaks[3];
    for (int run = -1; run < runs; ++run) {  // one unmeasured turn: libraries in the page cache
        for (int which = 0; which < 3; ++which) {
            const bench::ChildRun child = bench::RunChild(programs[which], env);
            const double ms = FirstPaintMs(child);
            if (child.exitCode != 0 || ms < 0) {
                std::fprintf(stderr, "%s did not paint and end: exit %d\n",
                             programs[which][0].c_str(), child.exitCode);
                return 1;
            }
            if (run >= 0) {
                times[which].push_back(ms);
                peaks[which].push_back(static_cast<double>(child.peakKiB) / 1024.0);
                std::printf("run %2d %-8s first paint %7.1f ms  peak %5.1f MiB\n", run,
                            names[which], ms, static_cast<double>(child.peakKiB) / 1024.0);
            }
        }
    }
    double time[3];
    double peak[3];
    for (int which = 0; which < 3; ++which) {
        time[which] = bench::Median(times[which]);
        peak[which] = bench::Median(peaks[which]);
        std::printf("median %-8s %6.1f ms %5.1f MiB\n", names[which], time[which], peak[which]);
    }
    for (int which = 0; which < 3; ++which) {
        std::printf("RESULT startup_ms_%s %.1f\n", names[which], time[which]);
        std::printf("RESULT startup_mib_%s %.1f\n", names[which], peak[which]);
    }
    std::printf("RESULT startup_time_ratio %.3f\n", time[2] / time[0]);
    std::printf("RESULT startup_memory_ratio %.3f\n", peak[2] / peak[0]);
    std::printf("RESULT startup_time_ratio_text %.3f\n", time[2] / time[1]);
    std::printf("RESULT startup_memory_ratio_text %.3f\n", peak[2] / peak[1]);
    return 0;
}
