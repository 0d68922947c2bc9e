#pragma once

// Runs a program as a child of its own and measures it: the wall time from the start to its
// end, its peak resident memory and its standard output. Header-only, for the benchmark programs.
//
// The peak comes from GNU time (/usr/bin/time -f %M) run between us and the program when it is
// installed: a child's ru_maxrss also counts the memory of the process it was spawned from (the
// kernel carries the old address space's peak over the exec), so measured directly every figure
// would be at least this benchmark's own size. time itself is about 2 MiB.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

inline std::int64_t MonotonicNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct ChildRun {
    bool started = false;
    int exitCode = -1;         // -1: ended by a signal
    std::int64_t startNs = 0;  // CLOCK_MONOTONIC at the spawn
    std::int64_t endNs = 0;    // when wait4 returned
    long peakKiB = 0;          // ru_maxrss
    double cpuMs = 0;          // user + system processor time
    std::string out;           // standard output
    double wallMs() const { return static_cast<double>(endNs - startNs) / 1e6; }
};

// `extraEnv` entries ("NAME=value") are added to this process's environment for the child.
// Standard error goes to /dev/null unless keepStderr.
inline ChildRun RunChild(const std::vector<std::string>& argv,
                         const std::vector<std::string>& extraEnv = {}, bool keepStderr = false) {
    ChildRun run;
    char peakFile[] = "/tmp/bench-peak-XXXXXX";
    const int peakFd = ::access("/usr/bin/time", X_OK) == 0 ? ::mkstemp(peakFile) : -1;
    std::vector<std::string> command;
    if (peakFd >= 0) {
        ::close(peakFd);
        command = {"/usr/bin/time", "-f", "%M", "-o", peakFile};
    }
    command.insert(command.end(), argv.begin(), argv.end());
    std::vector<char*> args;
    for (const std::string& a : command) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<std::string> envStorage(extraEnv);
    for (char** e = environ; *e; ++e) {
        envStorage.emplace_back(*e);
    }
    std::vector<char*> env;
    for (std::string& e : envStorage) {
        env.push_back(e.data());
    }
    env.push_back(nullptr);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        if (peakFd >= 0) {
            ::unlink(peakFile);
        }
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    if (!keepStderr) {
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    run.startNs = MonotonicNs();
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        if (peakFd >= 0) {
            ::unlink(peakFile);
        }
        return run;
    }
    run.started = true;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        run.out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.endNs = MonotonicNs();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKiB = usage.ru_maxrss;
    if (peakFd >= 0) {
        // time reports "Command exited with non-zero status N" before the figure, and "Command
        // terminated by signal N" instead of an exit status; the last line is the peak.
        if (FILE* report = std::fopen(peakFile, "r")) {
            char line[256];
            long peak = -1;
            while (std::fgets(line, sizeof line, report)) {
                if (std::sscanf(line, "%ld", &peak) != 1) {
                    peak = -1;
                }
                if (std::strncmp(line, "Command terminated by signal", 28) == 0) {
                    run.exitCode = -1;
                }
            }
            std::fclose(report);
            if (peak >= 0) {
                run.peakKiB = peak;
            }
        }
        ::unlink(peakFile);
    }
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return run;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(p / 100.0 * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// The directory of the running program (the build's bin folder).
inline std::string ProgramDir() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        return ".";
    }
    std::string dir(path, static_cast<std::size_t>(n));
    return dir.substr(0, dir.rfind('/'));
}

}  // namespace bench
