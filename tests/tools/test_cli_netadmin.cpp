// tarnwick-cli's network administration commands, run as a process against real peers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "core/program_state.h"
#include "tests/support/cli_run.h"
#include "tests/support/empty_settings_file.h"
#include "tests/support/hex_text.h"
#include "tests/support/net_namespace.h"
#include "tests/support/printer_peer.h"
#include "tests/support/pty_pair.h"
#include "tests/support/veth_bench.h"

using namespace std::chrono_literals;

namespace {

class CliNetAdminTest : public testing::Test {
protected:
    CliRun run(QStringList args) const {
        QProcess process;
        process.start(CliPath(), QStringList{"--ini", EmptySettingsFile(), "--lang", "en"} + args);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
    }
    QTemporaryDir m_dir;
};

TEST_F(CliNetAdminTest, SetIdAndConnectTest) {
    PrinterPeer printer({kPrintPort, kConfigPort});
    const QString ip = printer.addressText();
    CliRun r = run({"--port", "net", "--ip", ip, "set-id", "0.0.1.2"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Network send data successfully\n");
    ASSERT_TRUE(printer.waitForBytes(9, 5000, kConfigPort));
    EXPECT_EQ(HexText(printer.received(kConfigPort)), "1F 1B 1F 33 00 00 01 02 00");

    r = run({"--port", "usb", "--ip", ip, "connect-test"});  // whatever the link
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Connection successful\n");

    PrinterPeer absent({kPrintPort, kConfigPort}, PrinterPeer::Start::Later);
    r = run({"--port", "net", "--timeout", "1", "--ip", absent.addressText(), "connect-test"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "Connection fails\n");

    EXPECT_EQ(run({"set-id", "1.2.3"}).exitCode, 2);
    EXPECT_EQ(run({"set-ip", "300.1.1.1"}).exitCode, 2);
}

TEST_F(CliNetAdminTest, KeywordFormsOverTheSerialLink) {
    PtyPair printer;
    ASSERT_TRUE(printer.isOpen());
    printer.startReading();
    EXPECT_EQ(
        run({"--port", "com", "--com", printer.slavePath(), "set-ip", "192.168.1.100"}).exitCode,
        0);
    ASSERT_EQ(printer.waitForBytes(11, 5s).size(), 11);  // the next write purges the port first
    EXPECT_EQ(run({"--port", "com", "--com", printer.slavePath(), "set-id", "0.0.1.2"}).exitCode,
              0);
    EXPECT_EQ(HexText(printer.waitForBytes(25, 5s)),
              "1F 1B 1F 91 00 49 50 C0 A8 01 64 1F 1B 1F 91 00 49 44 00 77 00 00 01 02 00");
}

TEST_F(CliNetAdminTest, StatusPrintsTheValueAndTheTenLamps) {
    PrinterPeer printer({kConfigPort});
    printer.setResponder([](const Bytes&) { return Bytes{0x14, 0x00, 0x0C, 0x00}; });
    CliRun r = run({"--ip", printer.addressText(), "status"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "0x14000c00\nAutoRestorableEor green\nFatalError green\nBusy green\n"
              "PaperNearEnd green\nCashIsOpen green\nFeedPaper green\nCutPaper green\n"
              "ConverIsOpen green\nNoPaper red\nOnline green\nreal-time no answer\n");

    PrinterPeer absent({kConfigPort}, PrinterPeer::Start::Later);
    r = run({"--ip", absent.addressText(), "status"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.startsWith("0x00000000\nAutoRestorableEor black\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("Online black\nreal-time no answer\n"));
}

// Set IP to a printer in another network re-addresses the adapter: only inside a namespace.
TEST_F(CliNetAdminTest, SetIpAcrossNetworksInANamespace) {
    const std::string cli = CliPath().toStdString();
    const std::string ini = EmptySettingsFile().toStdString();
    const NamespaceRun ns = RunInNewNetworkNamespace([&] {
        VethBench bench;
        NamespaceListener peer(bench.peerNamespace(), "192.168.123.100", kConfigPort);
        const std::string before = InterfaceSnapshot("tw0");
        const std::string out = RunCommand(cli + " --ini " + ini +
                                           " --lang en --port net --ip 192.168.123.100 "
                                           "set-ip 192.168.1.100");
        return out + HexText(peer.received()).toStdString() + " from " + peer.clients() +
               (InterfaceSnapshot("tw0") == before ? "restored" : "changed");
    });
    if (!ns.available) {
        GTEST_SKIP() << "no network namespace can be made (not root)";
    }
    EXPECT_EQ(ns.exitCode, 0) << ns.output;
    EXPECT_EQ(ns.output,
              "Printer address set success！\n1F 1B 1F 22 C0 A8 01 64 from 192.168.123.253 "
              "restored");
}

}  // namespace
