// tarnwick-net-helper run as a process by real unprivileged users, as the package installs it
// (a copy owned by a group, mode 0750, with its capabilities), and the adapter layer using it.
// Every test changes interfaces only inside network namespaces of its own; the helper's records
// for those namespaces are removed afterwards.

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "link/arp_cache.h"
#include "link/link_manager.h"
#include "link/net_helper_client.h"
#include "netadmin/address_assignment.h"
#include "netadmin/local_host_address.h"
#include "tests/support/hex_text.h"
#include "tests/support/net_namespace.h"
#include "tests/support/veth_bench.h"

namespace {

// Users and the group of the trials. They need no entry in /etc/passwd: the helper judges
// numbers, its own file's group against the caller's groups.
constexpr gid_t kGroup = 61234;
constexpr uid_t kAlice = 61001;
constexpr uid_t kBob = 61002;
constexpr uid_t kOutsider = 61003;
constexpr char kRecords[] = "/run/tarnwick-net-helper";

struct HelperRun {
    int exitCode = -1;
    std::string output;
};

std::string BuiltHelper() {
    return (QCoreApplication::applicationDirPath() + "/tarnwick-net-helper").toStdString();
}

// Runs a program with exactly these arguments and environment (no shell) and collects stdout
// and stderr. 127: it could not be started (the kernel refused to run it).
HelperRun Spawn(const std::string& program, const std::vector<std::string>& arguments,
                std::vector<std::string> environment = {}) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : environment) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    pid_t pid = 0;
    const int error =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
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
        run.output = std::string("cannot start: ") + std::strerror(error) + "\n";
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

// Runs action on a thread that has become the user `uid` with these supplementary groups: no
// capabilities of its own (the kernel keeps credentials per thread, so the rest of the process
// may still take the bench down).
void AsUser(uid_t uid, std::vector<gid_t> groups, const std::function<void()>& action) {
    std::string failure;
    std::thread worker([&] {
        if (::syscall(SYS_setgroups, groups.size(), groups.data()) != 0 ||
            ::syscall(SYS_setresgid, uid, uid, uid) != 0 ||
            ::syscall(SYS_setresuid, uid, uid, uid) != 0) {
            failure = "cannot become user " + std::to_string(uid);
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

// A copy of the helper installed as the package installs it: root:group, the mode given, its
// capabilities in the permitted set.
class InstalledHelper {
public:
    explicit InstalledHelper(gid_t group = kGroup, mode_t mode = 0750) {
        m_path = (m_dir.path() + "/tarnwick-net-helper").toStdString();
        ::chmod(m_dir.path().toLocal8Bit().constData(), 0755);
        if (!QFile::copy(QString::fromStdString(BuiltHelper()), QString::fromStdString(m_path)) ||
            ::chown(m_path.c_str(), 0, group) != 0 || ::chmod(m_path.c_str(), mode) != 0) {
            m_error = "cannot install the helper copy";
            return;
        }
        const HelperRun run = Spawn(
            "/usr/sbin/setcap", {"cap_net_admin,cap_net_raw,cap_dac_override,cap_chown+p", m_path});
        if (run.exitCode != 0) {
            m_error = "setcap failed: " + run.output;
        }
    }
    const std::string& error() const { return m_error; }
    const std::string& path() const { return m_path; }
    HelperRun run(uid_t uid, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = {}) const {
        HelperRun result;
        AsUser(uid, {kGroup}, [&] { result = Spawn(m_path, arguments, environment); });
        return result;
    }

private:
    QTemporaryDir m_dir;
    std::string m_path;
    std::string m_error;
};

// The helper's records of the current network namespace: read, forged, removed at the end.
class NamespaceRecords {
public:
    NamespaceRecords() {
        struct stat ns {};
        ::stat("/proc/self/ns/net", &ns);
        m_prefix = std::to_string(ns.st_ino) + "-";
    }
    ~NamespaceRecords() {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(kRecords, ignored)) {
            if (entry.path().filename().string().rfind(m_prefix, 0) == 0) {
                std::filesystem::remove(entry.path(), ignored);
            }
        }
    }
    std::string path(const std::string& device, std::uint32_t address) const {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08x", address);
        return std::string(kRecords) + "/" + m_prefix + std::to_string(IfIndex(device)) + "-" + hex;
    }
    // A record saying `uid` first added the address `age` seconds ago.
    void forge(const std::string& device, std::uint32_t address, uid_t uid, long age) const {
        timespec now{};
        ::clock_gettime(CLOCK_BOOTTIME, &now);
        ::mkdir(kRecords, 0700);  // as the helper makes it, when no helper ran yet
        std::ofstream(path(device, address)) << uid << " " << (now.tv_sec - age) << "\n";
    }
    static int IfIndex(const std::string& device) {
        return std::stoi(RunCommand("ip -o link show " + device + " | cut -d: -f1"));
    }

private:
    std::string m_prefix;
};

std::string Addresses(const std::string& device) {
    return RunCommand("ip -4 -o addr show dev " + device +
                      " | awk '{print $4, $0 ~ / tarnwick/ ? \"tarnwick\" : \"-\"}' | "
                      "sed 's/ -$//'");
}

#define SKIP_WITHOUT_SETCAP(helper) \
    if (!(helper).error().empty())  \
    return "skip: " + (helper).error()

// What a namespace run returned, unless no namespace could be made or no capability set.
#define EXPECT_BENCH_OUTPUT(run, expected)                                 \
    do {                                                                   \
        if (!(run).available) {                                            \
            GTEST_SKIP() << "no network namespace can be made (not root)"; \
        }                                                                  \
        ASSERT_EQ((run).exitCode, 0) << (run).output;                      \
        if ((run).output.rfind("skip: ", 0) == 0) {                        \
            GTEST_SKIP() << (run).output;                                  \
        }                                                                  \
        EXPECT_EQ((run).output, expected);                                 \
    } while (false)

TEST(NetHelper, OnlyMembersOfItsGroupMayUseIt) {
    const NamespaceRun run = RunInNewNetworkNamespace([&] {
        VethBench bench;
        InstalledHelper installed;
        InstalledHelper tooOpen(kGroup, 0755);
        InstalledHelper noGroup(0, 0755);
        SKIP_WITHOUT_SETCAP(installed);
        const std::vector<std::string> add{"add", "tw0", "192.168.123.100", "60"};
        std::string log;
        AsUser(kOutsider, {}, [&] {
            // The kernel refuses to run the installed copy; a copy others may run refuses
            // itself, and so does one installed for no group.
            log += "installed: " + Spawn(installed.path(), add).output;
            log += "too open: " + Spawn(tooOpen.path(), add).output;
            SetNetHelperPath(QString::fromStdString(installed.path()));
            log += "usable: " + std::to_string(NetHelperUsable()) + "\n";
            SetNetHelperPath(QString());
        });
        log += "no group: " + noGroup.run(kAlice, add).output;
        Check(Addresses("tw0") == "10.0.0.5/24\n", "changed:\n" + Addresses("tw0"));
        return log;
    });
    EXPECT_BENCH_OUTPUT(
        run,
        "installed: cannot start: Permission denied\n"
        "too open: tarnwick-net-helper: refused: only members of the group tarnwick-net "
        "(gid 61234) may change the network; an administrator adds you with \"adduser "
        "USER tarnwick-net\" (then log in again)\n"
        "usable: 0\n"
        "no group: tarnwick-net-helper: the helper is not installed for a group "
        "(root:tarnwick-net, mode 0750), so nobody may use it\n");
}

TEST(NetHelper, RefusesMalformedRequests) {
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"delete", "tw0"},
        {"ADD", "tw0", "192.168.123.100", "60"},
        {"add", "tw0", "192.168.123.100/24", "60"},
        {"add", "tw0", "192.168.123.100"},  // no lifetime
        {"add", "tw0", "192.168.123.100", "0"},
        {"add", "tw0", "192.168.123.100", "601"},  // longer than 600 s
        {"add", "tw0", "192.168.123.100", "4294967296"},
        {"add", "tw0", "192.168.123.100", "forever"},
        {"add", "tw0", "192.168.123.100", "060"},
        {"add", "tw0", "192.168.123.100", "-5"},
        {"add", "tw0;reboot", "192.168.123.100", "60"},  // bad interface names
        {"add", "../tw0", "192.168.123.100", "60"},
        {"add", "a23456789012345x", "192.168.123.100", "60"},
        {"add", "nosuch0", "192.168.123.100", "60"},
        {"add", "tw0", "fd00::7", "60"},  // not A.B.C.D
        {"add", "tw0", "192.168.123.0100", "60"},
        {"add", "tw0", "0x0a.9.8.7", "60"},
        {"add", "tw0", "192.168.123.100", "60", "x"},  // extra arguments
        {"remove", "tw0"},
        {"flush-neigh"},
    };
    const NamespaceRun run = RunInNewNetworkNamespace([&] {
        VethBench bench;
        InstalledHelper helper;
        SKIP_WITHOUT_SETCAP(helper);
        const std::string before = InterfaceSnapshot("tw0");
        std::string failures;
        for (const auto& arguments : refused) {
            const HelperRun result = helper.run(kAlice, arguments);
            const bool oneLine = result.output.rfind("tarnwick-net-helper: ", 0) == 0 &&
                                 result.output.find('\n') == result.output.size() - 1;
            if (result.exitCode == 0 || !oneLine) {
                for (const auto& a : arguments) {
                    failures += "[" + a + "]";
                }
                failures += " -> " + std::to_string(result.exitCode) + " " + result.output + "\n";
            }
        }
        Check(InterfaceSnapshot("tw0") == before, "changed:\n" + InterfaceSnapshot("tw0"));
        return failures;
    });
    EXPECT_BENCH_OUTPUT(run, "");
}

// The attacks a member might try: each refused with its reason, and the machine unchanged.
TEST(NetHelper, RefusesEveryChangeBeyondOnePrinterPath) {
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {{"add", "tw0", "10.0.0.77", "60"},  // the machine's own network
         "the machine already has an address in that network (10.0.0.5/24)"},
        {{"add", "tw0", "10.0.0.1", "60"},  // the gateway
         "the machine already has an address in that network (10.0.0.5/24)"},
        {{"add", "tw0", "10.88.0.1", "60"},  // a remote host's network, nobody on the link
         "no printer answers for 10.88.0.1 on \"tw0\""},
        {{"add", "tw0", "93.184.216.34", "60"},  // a public address
         "the printer address 93.184.216.34 is not a host address of a private network (10/8, "
         "172.16/12, 192.168/16)"},
        {{"add", "tw0", "192.168.123.255", "60"},
         "the printer address 192.168.123.255 is not a host address of a private network (10/8, "
         "172.16/12, 192.168/16)"},
        {{"add", "tw0", "10.66.1.5", "60"},  // a range routed into the VPN
         "the machine already has a route to that network (10.66.0.0/16)"},
        {{"add", "tw0", "10.77.0.9", "60"},  // the VPN's own network
         "the machine already has an address in that network (10.77.0.2/24)"},
        {{"add", "tw0", "172.20.3.4", "60"},  // a blackholed range
         "the machine already has a route to that network (172.20.0.0/16)"},
        {{"add", "tun0", "192.168.123.100", "60"},
         "\"tun0\" is a tunnel, VPN or virtual device, not an Ethernet or Wi-Fi adapter"},
        {{"add", "gre9", "192.168.123.100", "60"},
         "\"gre9\" is a tunnel, VPN or virtual device, not an Ethernet or Wi-Fi adapter"},
        {{"add", "vx0", "192.168.123.100", "60"},  // Ethernet frames, but over a tunnel
         "\"vx0\" is a tunnel, VPN or virtual device, not an Ethernet or Wi-Fi adapter"},
        {{"add", "tap0", "192.168.123.100", "60"},
         "\"tap0\" is a tunnel, VPN or virtual device, not an Ethernet or Wi-Fi adapter"},
        {{"add", "lo", "192.168.123.100", "60"},
         "\"lo\" is the loopback device, not a network adapter"},
        {{"add", "br0", "192.168.123.100", "60"},
         "\"br0\" is a bridge, a bond or a port of one, not a network adapter"},
        {{"add", "tw2", "192.168.123.100", "60"},  // a port of the bridge
         "\"tw2\" is a bridge, a bond or a port of one, not a network adapter"},
        {{"add", "tw4", "192.168.123.100", "60"}, "\"tw4\" is not up"},
        {{"add", "tw0", "192.168.125.100", "60"},  // someone holds .253 already
         "another station already uses 192.168.125.253"},
        {{"flush-neigh", "lo"}, "\"lo\" is the loopback device, not a network adapter"},
        // A lease-like address the helper never added, and an unlabelled one with a record.
        {{"remove", "tw0", "192.168.126.7"}, "refused: the helper did not add this address"},
        {{"remove", "tw0", "192.168.127.7"},
         "the adapter holds no temporary printer address 192.168.127.253"},
        {{"remove", "tw0", "10.0.0.100"}, "refused: the helper did not add this address"},
    };
    const NamespaceRun run = RunInNewNetworkNamespace([&] {
        VethBench bench;
        NamespaceRecords records;
        RunCommand(
            "ip link add br0 type bridge && ip link set br0 up && "
            "ip link add tw2 type veth peer name tw3 && ip link set tw2 master br0 && "
            "ip link set tw2 up && ip link add tw4 type veth peer name tw5 && "
            "ip link add vx0 type vxlan id 5 dstport 4789 && ip link set vx0 up && "
            "ip tuntap add tap0 mode tap && ip link set tap0 up && "
            "ip tuntap add tun0 mode tun && ip link set tun0 up && "
            "ip addr add 10.77.0.2/24 dev tun0 && ip route add 10.66.0.0/16 dev tun0 && "
            "ip route add blackhole 172.20.0.0/16 && "
            "ip addr add 192.168.126.253/32 dev tw0 valid_lft 500 preferred_lft 500 && "
            "ip addr add 192.168.127.253/32 dev tw0 valid_lft 500 preferred_lft 500");
        // A tunnel of a kind that may be missing from the kernel: made when it can be.
        std::system(
            "ip link add gre9 type gre remote 10.0.0.1 local 10.0.0.5 2>/dev/null && "
            "ip link set gre9 up");
        const bool gre = std::system("ip link show gre9 >/dev/null 2>&1") == 0;
        bench.inPeer(
            "ip addr add 192.168.125.100/24 dev tw1 && "
            "ip addr add 192.168.125.253/24 dev tw1");
        InstalledHelper helper;
        SKIP_WITHOUT_SETCAP(helper);
        records.forge("tw0", 0xC0A87FFD, kAlice, 10);
        const std::string before = InterfaceSnapshot("tw0") + RunCommand("ip -4 route show");
        std::string failures;
        for (const Case& c : cases) {
            if (c.arguments[1] == "gre9" && !gre) {
                continue;
            }
            const HelperRun result = helper.run(kAlice, c.arguments);
            const std::string expected = "tarnwick-net-helper: " + c.reason + "\n";
            if (result.exitCode == 0 || result.output != expected) {
                failures += c.arguments[0] + " " + c.arguments[1] + " " + c.arguments[2] + " -> " +
                            std::to_string(result.exitCode) + " " + result.output;
            }
        }
        const std::string after = InterfaceSnapshot("tw0") + RunCommand("ip -4 route show");
        Check(after == before, "changed:\n" + before + "->\n" + after);
        return failures;
    });
    EXPECT_BENCH_OUTPUT(run, "");
}

// One path, its owner, its lifetime that no renewal extends, and an environment that reaches
// nothing.
TEST(NetHelper, AddsOnePathForItsOwnerAndNeverPastItsLifetime) {
    const NamespaceRun run = RunInNewNetworkNamespace([&] {
        VethBench bench;
        NamespaceRecords records;
        bench.inPeer("ip addr add 192.168.124.100/24 dev tw1");
        InstalledHelper helper;
        SKIP_WITHOUT_SETCAP(helper);
        const std::string before = InterfaceSnapshot("tw0");
        std::string log;
        auto step = [&](const std::string& name, uid_t uid, std::vector<std::string> arguments,
                        const std::vector<std::string>& environment = {}) {
            const HelperRun r = helper.run(uid, arguments, environment);
            // The seconds to wait depend on when the run happens: only the words count.
            log += name + " " + std::to_string(r.exitCode) + " " +
                   r.output.substr(0, r.output.find(" in ", r.output.find(" again"))) +
                   (r.output.find(" again in ") != std::string::npos ? "\n" : "");
            if (r.output.empty()) {
                log += "\n";
            }
        };

        // The netlink library's variables, and a preload, pointing at files the user chose:
        // the helper links no such library and opens none of them.
        QTemporaryDir planted;
        const std::string dir = planted.path().toStdString();
        std::ofstream(dir + "/classid") << "1:1 x\n";
        std::ofstream(dir + "/pktloc") << "x\n";
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(watch, dir.c_str(), IN_OPEN | IN_ACCESS);
        step("add", kAlice, {"add", "tw0", "192.168.123.100", "120"},
             {"NLSYSCONFDIR=" + dir, "NLDBG=4", "NLCB=debug", "LD_PRELOAD=" + dir + "/pktloc"});
        char events[4096];
        log += "planted files opened: " + std::to_string(::read(watch, events, sizeof events) > 0) +
               "\n";
        ::close(watch);
        log += Addresses("tw0");
        const std::string during = RunCommand("ip -4 addr show dev tw0");
        Check(during.find("valid_lft 120sec") != std::string::npos ||
                  during.find("valid_lft 119sec") != std::string::npos,
              "lifetime:\n" + during);
        log += RunCommand("ip -4 route show 192.168.123.100");
        // The path really leads to the printer.
        log += "ping " +
               std::to_string(std::system("ping -c 1 -W 2 192.168.123.100 >/dev/null 2>&1") == 0) +
               "\n";

        step("second on the adapter", kAlice, {"add", "tw0", "192.168.124.100", "60"});
        step("bob removes", kBob, {"remove", "tw0", "192.168.123.100"});
        step("alice removes", kAlice, {"remove", "tw0", "192.168.123.100"});
        log += Addresses("tw0");
        step("bob adds alice's", kBob, {"add", "tw0", "192.168.123.100", "60"});

        // Remove-then-add within the first 600 s: only the time left.
        records.forge("tw0", 0xC0A87BFD, kAlice, 590);
        step("add again", kAlice, {"add", "tw0", "192.168.123.100", "600"});
        const std::string renewed = RunCommand("ip -4 addr show dev tw0");
        const auto at = renewed.find("valid_lft ", renewed.find("tarnwick"));
        Check(at != std::string::npos && std::stoi(renewed.substr(at + 10)) <= 10,
              "renewed past 600 s:\n" + renewed);
        step("remove", kAlice, {"remove", "tw0", "192.168.123.100"});
        // After its 600 s: refused until it has rested as long.
        records.forge("tw0", 0xC0A87BFD, kAlice, 700);
        step("after 600 s", kAlice, {"add", "tw0", "192.168.123.100", "60"});
        Check(InterfaceSnapshot("tw0") == before, "left:\n" + InterfaceSnapshot("tw0"));
        const std::string needed = RunCommand("readelf -d " + helper.path() + " | grep NEEDED");
        log += "links libnl: " + std::to_string(needed.find("libnl") != std::string::npos) + "\n";
        return log;
    });
    EXPECT_BENCH_OUTPUT(
        run,
        "add 0 \n"
        "planted files opened: 0\n"
        "10.0.0.5/24\n192.168.123.253/32 tarnwick\n"
        "192.168.123.100 dev tw0 proto static scope link src 192.168.123.253 \n"
        "ping 1\n"
        "second on the adapter 1 tarnwick-net-helper: the adapter already holds a "
        "temporary printer address\n"
        "bob removes 1 tarnwick-net-helper: refused: another user added this address\n"
        "alice removes 0 \n"
        "10.0.0.5/24\n"
        "bob adds alice's 1 tarnwick-net-helper: refused: another user added this address\n"
        "add again 0 \n"
        "remove 0 \n"
        "after 600 s 1 tarnwick-net-helper: refused: this address had its 600 seconds; it "
        "may be added again\n"
        "links libnl: 0\n");
}

// Address assignment by a program without the capability, for a member of the group: through
// the helper to a printer in another subnet, and the adapter given back.
TEST(NetHelper, AddressAssignmentReachesAPrinterInAnotherSubnetThroughTheHelper) {
    const NamespaceRun run = RunInNewNetworkNamespace([&] {
        VethBench bench;
        NamespaceRecords records;
        NamespaceListener printer(bench.peerNamespace(), "192.168.123.100", kConfigPort);
        RunCommand(
            "ip neigh add 10.0.0.9 lladdr 02:00:00:00:00:09 dev tw0 nud reachable && "
            "ip neigh add 10.0.0.7 lladdr 02:00:00:00:00:07 dev tw0 nud permanent");
        InstalledHelper helper;
        SKIP_WITHOUT_SETCAP(helper);
        const std::string before = InterfaceSnapshot("tw0");
        std::string log;
        AsUser(kAlice, {kGroup}, [&] {
            SetNetHelperPath(QString::fromStdString(helper.path()));
            class View : public AddressAssignmentView {
            public:
                void messageBox(const QString& text) override { shown += text.toStdString(); }
                void showStatusLine(const QString&) override {}
                std::string shown;
            } view;
            LinkManager links([] {
                LinkSettings settings;
                settings.portType = PORT_NET;
                settings.netTimeout = {1, 0};
                settings.printerAddress = 0xC0A87B64;
                settings.chinese = false;
                return settings;
            });
            const SetIpFields fields{LocalHostAddress(), 0xC0A87B64, 0xC0A80164};
            const SetIpResult result =
                SetPrinterIp(links, fields, view,
                             {std::chrono::milliseconds(10), std::chrono::milliseconds(10)});
            log += "set " + std::to_string(result == SetIpResult::AddressSet) + " " + view.shown +
                   "\n";

            // A connection retry's neighbour flush goes through the helper as well.
            sockaddr_in peer = {};
            peer.sin_family = AF_INET;
            peer.sin_addr.s_addr = htonl(0x0A000009);  // 10.0.0.9
            FlushArpEntries(peer);
            SetNetHelperPath(QString());
        });
        log += HexText(printer.received()).toStdString() + " from " + printer.clients() + "\n";
        log += RunCommand("ip -4 neigh show dev tw0 | awk '{print $1}' | sort");
        Check(InterfaceSnapshot("tw0") == before, "left:\n" + InterfaceSnapshot("tw0"));
        return log;
    });
    EXPECT_BENCH_OUTPUT(run,
                        "set 1 Printer address set success！\n"
                        "1F 1B 1F 22 C0 A8 01 64 from 192.168.123.253 \n"
                        "10.0.0.7\n");
}

}  // namespace
