// tarnwick-net-helper run as a process, and the adapter layer using it. Every test changes
// interfaces only inside a network namespace of its own.

#include <arpa/inet.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "link/arp_cache.h"
#include "link/net_helper_client.h"
#include "netadmin/net_adapter_config.h"
#include "tests/support/net_namespace.h"
#include "tests/support/veth_bench.h"

namespace {

struct HelperRun {
    int exitCode = -1;
    std::string output;
};

std::string BuiltHelper() {
    return (QCoreApplication::applicationDirPath() + "/tarnwick-net-helper").toStdString();
}

// Runs a program with exactly these arguments (no shell) and collects stdout and stderr.
HelperRun Spawn(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    char* envp[] = {nullptr};
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    HelperRun run;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (error != 0) {
        run.exitCode = 127;
        run.output = "cannot start " + program + "\n";
        return run;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

void Check(bool condition, const std::string& what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

// Runs action on a thread that has become nobody: no capabilities of its own (the kernel keeps
// credentials per thread, so the rest of the process may still take the bench down).
void AsNobody(const std::function<void()>& action) {
    std::string failure;
    std::thread worker([&] {
        if (::syscall(SYS_setresgid, 65534, 65534, 65534) != 0 ||
            ::syscall(SYS_setresuid, 65534, 65534, 65534) != 0) {
            failure = "cannot become nobody";
            return;
        }
        try {
            action();
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    worker.join();
    Check(failure.empty(), failure);
}

// A copy of the helper that nobody may run, with cap_net_admin set on it as the package's
// install script does.
class CapableHelperCopy {
public:
    CapableHelperCopy() {
        m_path = m_dir.path() + "/tarnwick-net-helper";
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::ExeOther);
        if (!QFile::copy(QString::fromStdString(BuiltHelper()), m_path)) {
            m_error = "cannot copy the helper";
            return;
        }
        const HelperRun run = Spawn("/usr/sbin/setcap", {"cap_net_admin+ep", m_path.toStdString()});
        if (run.exitCode != 0) {
            m_error = "setcap failed: " + run.output;
        }
    }
    const std::string& error() const { return m_error; }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::string m_error;
};

std::string Addresses(const std::string& device) {
    return RunCommand("ip -4 -o addr show dev " + device + " | awk '{print $4, $0 ~ /forever/}'");
}

#define SKIP_WITHOUT_NAMESPACE(run) \
    if (!(run).available)           \
    GTEST_SKIP() << "no network namespace can be made (not root)"

TEST(NetHelper, RefusesEverythingOutsideItsThreeOperations) {
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"delete", "tw0"},
        {"ADD", "tw0", "10.9.8.7/24", "60"},
        {"add", "tw0", "10.9.8.7/16", "60"},  // other masks
        {"add", "tw0", "10.9.8.7/32", "60"},
        {"add", "tw0", "10.9.8.7", "60"},
        {"add", "tw0", "10.9.8.7/24"},  // no lifetime
        {"add", "tw0", "10.9.8.7/24", "0"},
        {"add", "tw0", "10.9.8.7/24", "601"},  // long lifetimes
        {"add", "tw0", "10.9.8.7/24", "4294967295"},
        {"add", "tw0", "10.9.8.7/24", "99999999999999999999"},
        {"add", "tw0", "10.9.8.7/24", "forever"},
        {"add", "tw0", "10.9.8.7/24", "-5"},
        {"add", "tw0", "10.9.8.7/24", "+5"},
        {"add", "tw0", "10.9.8.7/24", "060"},
        {"add", "tw0", "10.9.8.7/24", " 60"},
        {"add", "tw0", "10.9.8.7/24", "60s"},
        {"add", "tw0;reboot", "10.9.8.7/24", "60"},  // bad interface names
        {"add", "../tw0", "10.9.8.7/24", "60"},
        {"add", "", "10.9.8.7/24", "60"},
        {"add", "tw0 tw1", "10.9.8.7/24", "60"},
        {"add", "a23456789012345x", "10.9.8.7/24", "60"},
        {"add", "..", "10.9.8.7/24", "60"},
        {"add", "nosuch0", "10.9.8.7/24", "60"},
        {"add", "tw0", "fd00::7/24", "60"},  // IPv6
        {"add", "tw0", "::ffff:10.9.8.7/24", "60"},
        {"add", "tw0", "10.9.8.256/24", "60"},  // not a host address of a /24 network
        {"add", "tw0", "10.9.08.7/24", "60"},
        {"add", "tw0", "10.9.8/24", "60"},
        {"add", "tw0", "10.9.8.7.6/24", "60"},
        {"add", "tw0", "0x0a.9.8.7/24", "60"},
        {"add", "tw0", "10.9.8.7/24/24", "60"},
        {"add", "tw0", "10.9.8.0/24", "60"},
        {"add", "tw0", "10.9.8.255/24", "60"},
        {"add", "tw0", "127.0.0.5/24", "60"},
        {"add", "tw0", "224.1.1.1/24", "60"},
        {"add", "tw0", "0.1.2.3/24", "60"},
        {"add", "tw0", "169.254.1.5/24", "60"},
        {"add", "tw0", "10.9.8.7/24", "60", "x"},  // extra arguments
        {"remove", "tw0", "10.9.8.7/24", "60"},
        {"remove", "tw0"},
        {"flush-neigh", "tw0", "x"},
        {"flush-neigh"},
        {"remove", "tw0", "10.0.0.5/24"},   // a permanent address
        {"remove", "tw0", "10.0.0.44/24"},  // a lease with longer to live
        {"remove", "tw0", "10.0.0.6/24"},   // one it does not hold
        {"--version", "x"},
    };
    const NamespaceRun run = RunInNewNetworkNamespace([&] {
        RunCommand(
            "ip link add tw0 type veth peer name tw1 && ip link set tw0 up && "
            "ip addr add 10.0.0.5/24 dev tw0 && "
            "ip addr add 10.0.0.44/24 dev tw0 valid_lft 3600 preferred_lft 3600");
        const std::string before = Addresses("tw0");
        std::string failures;
        for (const auto& arguments : refused) {
            const HelperRun result = Spawn(BuiltHelper(), arguments);
            std::string shown;
            for (const auto& a : arguments) {
                shown += "[" + a + "]";
            }
            const bool oneLine = result.output.rfind("tarnwick-net-helper: ", 0) == 0 &&
                                 result.output.find('\n') == result.output.size() - 1;
            if (result.exitCode == 0 || !oneLine) {
                failures +=
                    shown + " -> " + std::to_string(result.exitCode) + " " + result.output + "\n";
            }
        }
        Check(Addresses("tw0") == before, "the interface changed:\n" + Addresses("tw0"));
        return failures;
    });
    SKIP_WITHOUT_NAMESPACE(run);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

TEST(NetHelper, AddsRemovesAndFlushesInsideANamespace) {
    const NamespaceRun run = RunInNewNetworkNamespace([&] {
        RunCommand(
            "ip link add tw0 type veth peer name tw1 && ip link set tw0 up && "
            "ip link add tw2 type veth peer name tw3 && ip link set tw2 up && "
            "ip addr add 10.0.0.5/24 dev tw0 && "
            "ip neigh add 10.0.0.9 lladdr 02:00:00:00:00:09 dev tw0 nud reachable && "
            "ip neigh add 10.0.0.8 lladdr 02:00:00:00:00:08 dev tw0 nud stale && "
            "ip neigh add 10.0.0.7 lladdr 02:00:00:00:00:07 dev tw0 nud permanent && "
            "ip neigh add 10.0.0.6 lladdr 02:00:00:00:00:06 dev tw2 nud reachable");
        std::string log;
        HelperRun r = Spawn(BuiltHelper(), {"add", "tw0", "192.168.123.253/24", "120"});
        log += "add " + std::to_string(r.exitCode) + r.output + "\n";
        const std::string during = RunCommand("ip -4 addr show dev tw0");
        Check(during.find("inet 192.168.123.253/24") != std::string::npos, "not added");
        Check(during.find("valid_lft 120sec") != std::string::npos ||
                  during.find("valid_lft 119sec") != std::string::npos,
              "no lifetime:\n" + during);
        r = Spawn(BuiltHelper(), {"add", "tw0", "192.168.123.253/24", "120"});
        log += "add again " + std::to_string(r.exitCode != 0) + "\n";
        r = Spawn(BuiltHelper(), {"remove", "tw0", "192.168.123.253/24"});
        log += "remove " + std::to_string(r.exitCode) + r.output + "\n";
        log += "left " + Addresses("tw0");
        r = Spawn(BuiltHelper(), {"flush-neigh", "tw0"});
        log += "flush " + std::to_string(r.exitCode) + r.output + "\n";
        log += RunCommand("ip -4 neigh show | awk '{print $1, $3}' | sort");
        return log;
    });
    SKIP_WITHOUT_NAMESPACE(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output,
              "add 0\n"
              "add again 1\n"
              "remove 0\n"
              "left 10.0.0.5/24 1\n"
              "flush 0\n"
              "10.0.0.6 tw2\n"
              "10.0.0.7 tw0\n");
}

TEST(NetHelper, ANonRootUserAssignsAnAddressThroughTheCapableHelper) {
    const NamespaceRun run = RunInNewNetworkNamespace([&] {
        VethBench bench;
        const std::string before = InterfaceSnapshot("tw0");
        RunCommand(
            "ip neigh add 10.0.0.9 lladdr 02:00:00:00:00:09 dev tw0 nud reachable && "
            "ip neigh add 10.0.0.8 lladdr 02:00:00:00:00:08 dev tw0 nud stale && "
            "ip neigh add 10.0.0.7 lladdr 02:00:00:00:00:07 dev tw0 nud permanent");
        CapableHelperCopy helper;
        if (!helper.error().empty()) {
            return "skip: " + helper.error();
        }
        std::string log;
        AsNobody([&] {
            // The plain helper, without the capability, is refused by the kernel.
            HelperRun r = Spawn(BuiltHelper(), {"add", "tw0", "192.168.7.253/24", "60"});
            log += "plain " + std::to_string(r.exitCode != 0) + "\n";
            r = Spawn(helper.path().toStdString(), {"add", "tw0", "192.168.7.253/24", "60"});
            log += "capable " + std::to_string(r.exitCode) + r.output + "\n";
            r = Spawn(helper.path().toStdString(), {"remove", "tw0", "192.168.7.253/24"});
            log += "remove " + std::to_string(r.exitCode) + r.output + "\n";

            // The adapter layer of a program without the capability uses the helper.
            SetNetHelperPath(helper.path());
            CNetAdapterConfig adapter;
            Check(adapter.ReadCurrentConfig(), "read failed");
            log += "via helper " + std::to_string(adapter.viaHelper()) + "\n";
            Check(!adapter.SetStaticAddress("172.16.5.253", "255.255.0.0"), "a /16 taken");
            Check(adapter.SetStaticAddress("192.168.123.253", "255.255.255.0"), "not added");
            log += "during " + Addresses("tw0");
            adapter.Close();

            // A connection retry's neighbour flush goes through the helper as well.
            sockaddr_in printer = {};
            printer.sin_family = AF_INET;
            printer.sin_addr.s_addr = htonl(0x0A000009);  // 10.0.0.9
            FlushArpEntries(printer);
            log += RunCommand("ip -4 neigh show dev tw0 | awk '{print $1}' | sort");
            SetNetHelperPath(QString());
        });
        Check(InterfaceSnapshot("tw0") == before, "left:\n" + InterfaceSnapshot("tw0"));
        return log;
    });
    SKIP_WITHOUT_NAMESPACE(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    if (run.output.rfind("skip: ", 0) == 0) {
        GTEST_SKIP() << run.output;
    }
    EXPECT_EQ(run.output,
              "plain 1\n"
              "capable 0\n"
              "remove 0\n"
              "via helper 1\n"
              "during 10.0.0.5/24 1\n192.168.123.253/24 0\n"
              "10.0.0.7\n");
}

TEST(NetHelper, WithoutTheHelperTheAdapterStillRefuses) {
    const NamespaceRun run = RunInNewNetworkNamespace([&] {
        VethBench bench;
        std::string log;
        AsNobody([&] {
            SetNetHelperPath(QStringLiteral("/nonexistent/tarnwick-net-helper"));
            CNetAdapterConfig adapter;
            const bool read = adapter.ReadCurrentConfig();
            log = std::to_string(read) + std::to_string(adapter.lacksRights());
            SetNetHelperPath(QString());
        });
        return log;
    });
    SKIP_WITHOUT_NAMESPACE(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "01");
}

}  // namespace
