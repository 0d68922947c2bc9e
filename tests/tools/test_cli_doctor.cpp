// tarnwick-cli doctor, run as a process against each fault a test can stage.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "core/dotted_quad.h"
#include "core/program_state.h"
#include "tests/support/cli_run.h"
#include "tests/support/empty_settings_file.h"
#include "tests/support/loopback_address.h"
#include "tests/support/net_namespace.h"
#include "tests/support/pty_pair.h"
#include "tests/support/veth_bench.h"

namespace {

CliRun RunCli(const QStringList& args, const QStringList& prefix = {}) {
    QProcess process;
    const QStringList all = QStringList{"--ini", EmptySettingsFile()} + args;
    if (prefix.isEmpty()) {
        process.start(CliPath(), all);
    } else {
        process.start(prefix.first(), prefix.mid(1) + QStringList{CliPath()} + all);
    }
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

// A serial printer on a pseudo-terminal that answers DLE EOT only while the line is set to
// `speed`, as a real one ignores what arrives at another rate.
class SpeedBoundPrinter {
public:
    explicit SpeedBoundPrinter(speed_t speed) : m_speed(speed) {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ::grantpt(m_master);
        ::unlockpt(m_master);
        m_path = QString::fromLocal8Bit(::ptsname(m_master));
        m_slave = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios raw{};
        ::tcgetattr(m_slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(m_slave, TCSANOW, &raw);
        m_thread = std::thread([this] { serve(); });
    }
    ~SpeedBoundPrinter() {
        m_stop = true;
        m_thread.join();
        ::close(m_slave);
        ::close(m_master);
    }
    QString path() const { return m_path; }

private:
    void serve() {
        while (!m_stop) {
            pollfd waiting{m_master, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0 || !(waiting.revents & POLLIN)) {
                continue;
            }
            std::uint8_t buffer[64];
            const ssize_t count = ::read(m_master, buffer, sizeof buffer);
            termios line{};
            ::tcgetattr(m_master, &line);  // a master reports its slave's settings
            for (ssize_t i = 0; i + 2 < count; ++i) {
                if (buffer[i] == 0x10 && buffer[i + 1] == 0x04 && cfgetospeed(&line) == m_speed) {
                    const std::uint8_t answer = 0x12;
                    (void)!::write(m_master, &answer, 1);
                }
            }
        }
    }
    speed_t m_speed;
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

QStringList Serial(const QString& path, const char* language) {
    return {"--lang", language, "--port", "com", "--com", path, "--baud", "9600"};
}

TEST(CliDoctor, SilentPtyAndAnotherSpeedInBothLanguages) {
    PtyPair silent;
    ASSERT_TRUE(silent.isOpen());
    silent.startReading();
    CliRun r = RunCli(Serial(silent.slavePath(), "en") + QStringList{"doctor"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("Device node: " + silent.slavePath() + " is present\n"));
    EXPECT_TRUE(r.out.contains(
        "Serial speed: no answer at any of 9600/19200/38400/57600/115200/4800/2400 bit/s. Fix: "
        "check the printer's power, the cable"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("Verdict: the printer is not reachable\n"));
    r = RunCli(Serial(silent.slavePath(), "zh") + QStringList{"doctor"});
    EXPECT_TRUE(
        r.out.contains("串口速率: 9600/19200/38400/57600/115200/4800/2400的所有速率均无应答. "
                       "解决办法：检查打印机电源"))
        << r.out.toStdString();

    SpeedBoundPrinter printer(B19200);
    r = RunCli(Serial(printer.path(), "en") + QStringList{"doctor"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(
        r.out.contains("Serial speed: answers at 19200 bit/s, the port is set to 9600 "
                       "bit/s. Fix: set the port's speed to 19200 (--baud 19200)\n"))
        << r.out.toStdString();
    r = RunCli(Serial(printer.path(), "zh") + QStringList{"doctor"});
    EXPECT_TRUE(
        r.out.contains("串口速率: 在19200 bit/s应答,设置的是9600 bit/s. "
                       "解决办法：把串口速率设为19200(--baud 19200)\n"));
    // At the right speed the printer is reachable and its status is read.
    r = RunCli(
        {"--lang", "en", "--port", "com", "--com", printer.path(), "--baud", "19200", "doctor"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Serial speed: answers at 19200 bit/s 8N1\n"));
    EXPECT_TRUE(r.out.endsWith("Verdict: the printer is reachable\n"));
}

TEST(CliDoctor, NamesTheProcessHoldingThePort) {
    PtyPair port;
    ASSERT_TRUE(port.isOpen());
    port.startReading();
    QProcess holder;
    holder.setStandardInputFile(port.slavePath());
    holder.start("sleep", {"30"});
    ASSERT_TRUE(holder.waitForStarted());
    const QString pid = QString::number(holder.processId());
    CliRun r = RunCli(Serial(port.slavePath(), "en") + QStringList{"doctor"});
    EXPECT_TRUE(r.out.contains("Programs holding the port: held by sleep (pid " + pid +
                               "). Fix: close sleep (or kill " + pid + ")\n"))
        << r.out.toStdString();
    r = RunCli(Serial(port.slavePath(), "zh") + QStringList{"doctor"});
    EXPECT_TRUE(r.out.contains("占用端口的程序: 被sleep(进程" + pid +
                               ")打开. 解决办法：关闭sleep(或kill " + pid + ")\n"));
    holder.kill();
    holder.waitForFinished();
}

// Needs root to hand the node to a group and to run the tool as a normal user.
TEST(CliDoctor, ANodeWithoutPermissionNamesTheGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to stage the node";
    }
    PtyPair port;
    ASSERT_TRUE(port.isOpen());
    const QByteArray path = port.slavePath().toLocal8Bit();
    ASSERT_NO_THROW(
        RunCommand("chgrp dialout " + path.toStdString() + " && chmod 0660 " + path.toStdString()));
    const QStringList asNobody{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    CliRun r = RunCli(Serial(port.slavePath(), "en") + QStringList{"doctor"}, asNobody);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("Permission: permission denied on " + port.slavePath() +
                               " (owner root, group dialout, mode 0660). Fix: add the user to "
                               "group dialout (sudo usermod -aG dialout $USER), then log in "
                               "again\n"))
        << r.out.toStdString();
    r = RunCli(Serial(port.slavePath(), "zh") + QStringList{"doctor"}, asNobody);
    EXPECT_TRUE(r.out.contains("访问权限: 无权打开" + port.slavePath() +
                               "(属主root,组dialout,权限0660). 解决办法：把用户加入组dialout"))
        << r.out.toStdString();
}

TEST(CliDoctor, ClosedLoopbackPortsAndJson) {
    const LoopbackBinding closed = BindFreeLoopbackAddress({kPrintPort, kConfigPort}, false);
    const QString ip = DottedQuad(closed.hostAddress);
    const QStringList net{"--port", "net", "--ip", ip, "--timeout", "1"};
    CliRun r = RunCli(QStringList{"--lang", "en"} + net + QStringList{"doctor"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("Route: via lo, local address "));
    EXPECT_TRUE(r.out.contains("Subnet: " + ip + " is in the local subnet "));
    EXPECT_TRUE(
        r.out.contains("Port 9100: closed (connection refused). Fix: the address is not "
                       "a network printer of this kind"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Port 4000: closed (connection refused)."));
    EXPECT_TRUE(r.out.endsWith("Verdict: the printer is not reachable\n"));
    r = RunCli(QStringList{"--lang", "zh"} + net + QStringList{"doctor"});
    EXPECT_TRUE(r.out.contains("端口9100: 关闭(拒绝连接). 解决办法：该地址不是本类网络打印机"));

    // The same facts as objects, one a line, the verdict last.
    const CliRun json = RunCli(QStringList{"--lang", "en"} + net + QStringList{"doctor", "--json"});
    EXPECT_EQ(json.exitCode, 1);
    const QStringList text = r.out.split('\n', Qt::SkipEmptyParts);
    const QStringList objects = json.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(objects.size(), RunCli(QStringList{"--lang", "en"} + net + QStringList{"doctor"})
                                      .out.split('\n', Qt::SkipEmptyParts)
                                      .size() +
                                  1);
    bool sawPort = false;
    for (const QString& line : objects.mid(0, objects.size() - 1)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        ASSERT_TRUE(object.contains("check")) << line.toStdString();
        if (object["check"].toString() == "Port 9100") {
            sawPort = true;
            EXPECT_EQ(object["finding"].toString(), "closed (connection refused)");
            EXPECT_TRUE(object["fault"].toBool());
        }
    }
    EXPECT_TRUE(sawPort);
    EXPECT_FALSE(QJsonDocument::fromJson(objects.last().toUtf8()).object()["reachable"].toBool());
}

TEST(CliDoctor, PrinterInAnotherSubnetOfANamespace) {
    const std::string cli = CliPath().toStdString();
    const NamespaceRun ns = RunInNewNetworkNamespace([&] {
        VethBench bench;
        NamespaceListener printer(bench.peerNamespace(), "192.168.123.100", kPrintPort);
        std::string out;
        for (const char* language : {"en", "zh"}) {
            out += RunCommand(cli + " --ini " + EmptySettingsFile().toStdString() + " --lang " +
                              language +
                              " --port net --ip 192.168.123.100 --timeout 1 doctor || true");
        }
        return out;
    });
    if (!ns.available) {
        GTEST_SKIP() << "no network namespace can be made (not root)";
    }
    EXPECT_NE(ns.output.find("Route: via tw0, local address 10.0.0.5/24\n"), std::string::npos)
        << ns.output;
    EXPECT_NE(ns.output.find("Subnet: 192.168.123.100 is not in the local subnet 10.0.0.5/24. "
                             "Fix: \"Set New IP\" gives the printer an address in this subnet"),
              std::string::npos)
        << ns.output;
    EXPECT_NE(ns.output.find("子网: 192.168.123.100不在本机子网10.0.0.5/24内. "
                             "解决办法：用\"设置IP\"给打印机一个本子网内的地址"),
              std::string::npos);
    EXPECT_NE(ns.output.find("Port 9100: open, round trip "), std::string::npos);
}

}  // namespace
