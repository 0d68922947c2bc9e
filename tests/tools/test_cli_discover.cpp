// tarnwick-cli discover, run as a process inside network namespaces of the test's own, so that
// the sweep reaches only the test's printers and never this machine's network.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/dotted_quad.h"
#include "core/program_state.h"
#include "tests/support/empty_settings_file.h"
#include "tests/support/hex_text.h"
#include "tests/support/net_namespace.h"
#include "tests/support/printer_peer.h"

namespace {

std::string CliLine() {
    return (QCoreApplication::applicationDirPath() + QStringLiteral("/tarnwick-cli"))
               .toStdString() +
           " --ini " + EmptySettingsFile().toStdString() + " --lang en ";
}

// Runs a shell command; its exit status, then its standard output.
std::string Shell(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return "-1\n";
    }
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    return std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "\n" + output;
}

// Milliseconds a command takes, with its result.
std::string Timed(const std::string& command, long long& ms) {
    const auto start = std::chrono::steady_clock::now();
    std::string result = Shell(command);
    ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
             .count();
    return result;
}

NamespaceRun InNamespace(const std::function<std::string()>& body) {
    return RunInNewNetworkNamespace([&] {
        RunCommand("ip link set lo up");
        return body();
    });
}

// 64 printers on 127.0.0.N of a namespace, the status port answering with a status of its own
// (its number in the low byte, paper out) on all but every eighth (which has no status port at
// all), the print port answering the real-time request on every other one.
TEST(CliDiscover, FindsExactlyThePrintersOfTheSubnetWithTheirStatus) {
    const NamespaceRun ns = InNamespace([] {
        std::vector<std::unique_ptr<PrinterPeer>> peers;
        std::string expected;
        for (int i = 0; i < 64; ++i) {
            const bool configPort = i % 8 != 0;
            auto peer = std::make_unique<PrinterPeer>(
                configPort ? std::vector<std::uint16_t>{kPrintPort, kConfigPort}
                           : std::vector<std::uint16_t>{kPrintPort});
            const auto value = static_cast<std::uint8_t>(i);
            if (configPort) {
                peer->setResponder(
                    [value](const Bytes&) {
                        return Bytes{0x14, 0, 0x0C, value};
                    },
                    kConfigPort);
            }
            if (i % 2 == 1) {
                peer->setResponder([](const Bytes&) { return Bytes{0x16}; }, kPrintPort);
            }
            expected += peer->addressText().toStdString() + " " + (configPort ? "1" : "0") + " " +
                        std::to_string(i) + "\n";
            peers.push_back(std::move(peer));
        }
        long long subnetMs = 0;
        long long oneMs = 0;
        const std::string json =
            Timed(CliLine() + "discover --subnet 127.0.0.0/24 --timeout 1000 --json", subnetMs);
        std::string received;
        for (const auto& peer : peers) {
            received += HexText(peer->received(kPrintPort)).toStdString() + "\n";
        }
        const std::string text = Shell(CliLine() + "discover --subnet 127.0.0.0/24");
        Timed(
            CliLine() + "discover --json --subnet " + peers[2]->addressText().toStdString() + "/32",
            oneMs);
        return expected + "=\n" + json + "=\n" + text + "=\n" + received + "=\n" +
               std::to_string(subnetMs) + " " + std::to_string(oneMs) + "\n";
    });
    if (!ns.available) {
        GTEST_SKIP() << "no network namespace can be made (not root)";
    }
    ASSERT_EQ(ns.exitCode, 0) << ns.output;
    const QStringList parts = QString::fromStdString(ns.output).split("=\n");
    ASSERT_EQ(parts.size(), 5) << ns.output;

    // What each printer is: its address, whether it has a status port, its status byte.
    std::map<std::uint32_t, std::pair<bool, int>> printers;
    for (const QString& line : parts[0].split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ');
        printers[*ParseDottedQuad(f[0])] = {f[1] == "1", f[2].toInt()};
    }
    ASSERT_EQ(printers.size(), 64u);

    // JSON: exactly those printers, in address order, each with its status and lamps.
    QStringList json = parts[1].split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(json.takeFirst(), "0");
    ASSERT_EQ(json.size(), 64) << parts[1].toStdString();
    auto it = printers.begin();
    for (const QString& line : json) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        const auto& [address, what] = *it++;
        const auto& [configPort, value] = what;
        EXPECT_EQ(o["address"].toString(), DottedQuad(address));
        const int i = value;
        if (configPort) {
            EXPECT_EQ(o["ports"].toVariant().toList(), (QVariantList{9100, 4000}));
            EXPECT_EQ(o["status"].toString(),
                      QStringLiteral("0x14000c%1").arg(i, 2, 16, QLatin1Char('0')));
            EXPECT_EQ(o["lamps"]["NoPaper"].toString(), "red");
            EXPECT_EQ(o["lamps"]["Online"].toString(), "green");
        } else {
            EXPECT_EQ(o["ports"].toVariant().toList(), (QVariantList{9100}));
            EXPECT_TRUE(o["status"].isNull());
            EXPECT_EQ(o["lamps"]["Online"].toString(), "black");
        }
        EXPECT_EQ(o["realtime"].toString(), i % 2 == 1 ? "0x16" : "") << line.toStdString();
        EXPECT_EQ(i % 2 == 1, !o["realtime"].isNull());
    }

    // Text: one line per printer and the count; the lamps in words.
    QStringList text = parts[2].split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(text.takeFirst(), "0");
    ASSERT_EQ(text.size(), 65);
    EXPECT_TRUE(text.last().startsWith("64 printer(s) found on 127.0.0.0/24 (254 addresses, "))
        << text.last().toStdString();
    it = printers.begin();
    for (int n = 0; n < 64; ++n, ++it) {
        const auto& [address, what] = *it;
        const QString head = DottedQuad(address) + "  ";
        const QString realTime = what.second % 2 == 1 ? "0x16" : "-";
        const QString expected =
            what.first
                ? head + QStringLiteral(
                             "ports 9100,4000  status 0x14000c%1  real-time %2  lamps: "
                             "NoPaper red, others green")
                             .arg(what.second, 2, 16, QLatin1Char('0'))
                             .arg(realTime)
                : head + "ports 9100  status -  real-time " + realTime + "  lamps: all black";
        EXPECT_EQ(text[n].toStdString(), expected.toStdString());
    }

    // Each printer was asked once for its real-time status on the print port, and sent nothing
    // else there.
    EXPECT_EQ(parts[3], QString("10 04 01\n").repeated(64));

    const QStringList ms = parts[4].trimmed().split(' ');
    std::printf(
        "[ measure  ] discover: /24 with 64 printers %s ms, one printer (/32) %s ms, "
        "ratio %.2f\n",
        ms[0].toUtf8().constData(), ms[1].toUtf8().constData(),
        ms[0].toDouble() / std::max(ms[1].toDouble(), 1.0));
}

// A subnet where nobody answers (a veth link whose far end holds no address): every connect
// waits for its time-out, and the whole /24 takes about one of them. Without --subnet the
// interface's own subnet is swept; a wider one is a usage error.
TEST(CliDiscover, ASilentSubnetTakesAboutOneTimeOutAndTheInterfacesGiveTheSubnet) {
    const NamespaceRun ns = InNamespace([] {
        RunCommand(
            "ip link add tw0 type veth peer name tw1 && ip link set tw1 up && "
            "ip addr add 10.55.0.1/24 dev tw0 && ip link set tw0 up");
        long long ms = 0;
        const std::string given =
            Timed(CliLine() + "discover --subnet 10.55.0.0/24 --timeout 400", ms);
        const std::string fromInterfaces = Shell(CliLine() + "discover --timeout 400");
        RunCommand("ip addr add 10.66.0.1/16 dev tw0");
        const std::string tooWide = Shell(CliLine() + "discover --timeout 400 2>&1");
        return given + "=\n" + fromInterfaces + "=\n" + tooWide + "=\n" + std::to_string(ms);
    });
    if (!ns.available) {
        GTEST_SKIP() << "no network namespace can be made (not root)";
    }
    ASSERT_EQ(ns.exitCode, 0) << ns.output;
    const QStringList parts = QString::fromStdString(ns.output).split("=\n");
    ASSERT_EQ(parts.size(), 4) << ns.output;
    EXPECT_TRUE(parts[0].startsWith("0\n0 printer(s) found on 10.55.0.0/24 (254 addresses, "))
        << parts[0].toStdString();
    EXPECT_TRUE(parts[1].startsWith("0\n0 printer(s) found on 10.55.0.0/24 (254 addresses, "))
        << parts[1].toStdString();
    EXPECT_TRUE(
        parts[2].startsWith("2\ntarnwick-cli: 10.66.0.0/16 (tw0) is wider than /24: give "
                            "--subnet A.B.C.D/NN (at most /16)"))
        << parts[2].toStdString();
    std::printf(
        "[ measure  ] discover: silent /24 with a 400 ms connect time-out took %s ms "
        "(one connect after another: %d ms)\n",
        parts[3].toUtf8().constData(), 254 * 400);
    EXPECT_LT(parts[3].toInt(), 20000);  // it used to be one time-out per address
}

TEST(CliDiscover, BadArgumentsAreUsageErrors) {
    const char* const cases[] = {
        "--subnet 10.0.0.0/15",   "--subnet 10.0.0.0", "--subnet 10.0.0.300/24",
        "--subnet 10.0.0.0/33",   "--timeout 0",       "--timeout 30001",
        "--subnet 10.0.0.0/24 x",
    };
    for (const char* args : cases) {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + "/tarnwick-cli",
                      QStringList{"--ini", EmptySettingsFile(), "discover"} +
                          QString::fromLatin1(args).split(' '));
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 2) << args;
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty()) << args;
    }
}

}  // namespace
