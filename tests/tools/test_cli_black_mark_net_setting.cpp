// tarnwick-cli's black-mark and network-settings commands run as a process against a loopback
// printer: the same bytes as the dialogs' buttons (the tables the dialog tests use), and the
// values the dialogs refuse as usage errors that send nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/config/black_mark_cases.h"
#include "tests/netadmin/net_setting_cases.h"
#include "tests/support/cli_run.h"
#include "tests/support/empty_settings_file.h"
#include "tests/support/hex_text.h"
#include "tests/support/printer_peer.h"

namespace {

class CliSettingsTest : public testing::Test {
protected:
    CliRun run(const PrinterPeer& printer, const QStringList& args) {
        return RunCli(QStringList{"--port", "net", "--ip", printer.addressText(), "--lang", "en"} +
                      args);
    }
    QTemporaryDir m_dir;
};

std::size_t ByteCount(const QString& hex) {
    return static_cast<std::size_t>(hex.count(u' ') + 1);
}

TEST_F(CliSettingsTest, BlackMarkCommandsSendTheDialogsBytes) {
    for (const black_mark_cases::Case& c : black_mark_cases::Cases()) {
        PrinterPeer printer;
        const CliRun result =
            run(printer, QStringList{"--model", black_mark_cases::ModelOption(c.model)} + c.cli);
        EXPECT_EQ(result.exitCode, 0) << c.name << result.err.toStdString();
        EXPECT_EQ(result.out, QString::fromUtf8(c.status) + u'\n') << c.name;
        printer.waitForBytes(ByteCount(c.bytes), 5000);
        EXPECT_EQ(HexText(printer.received()), c.bytes) << c.name;
    }
}

// The network settings go over the selected link (the print port), never the configuration
// port.
TEST_F(CliSettingsTest, NetworkSettingsSendTheDialogsBytesOverThePrintLink) {
    for (const net_setting_cases::Case& c : net_setting_cases::Cases()) {
        PrinterPeer printer({kPrintPort, kConfigPort});
        const CliRun result = run(printer, c.cli);
        EXPECT_EQ(result.exitCode, 0) << c.name << result.err.toStdString();
        EXPECT_EQ(result.out, "Network send data successfully\n") << c.name;
        printer.waitForBytes(ByteCount(QString::fromLatin1(c.bytes)), 5000, kPrintPort);
        EXPECT_EQ(HexText(printer.received(kPrintPort)), c.bytes) << c.name;
        EXPECT_EQ(printer.connectionCount(kConfigPort), 0) << c.name;
    }
}

TEST_F(CliSettingsTest, ValuesTheDialogsRefuseAreUsageErrors) {
    PrinterPeer printer;
    const QString tooLong(1018, u's');
    const QList<QStringList> cases{
        {"blackmark", "maybe"},
        {"blackmark"},
        {"bm-length", "49"},
        {"bm-length", "501"},
        {"bm-length", "3O0"},
        {"bm-width", "2"},
        {"bm-width", "31"},
        {"bm-cut", "1001"},
        {"bm-cut", "-1"},
        {"bm-cut", "20", "--length", "49"},
        {"bm-start", "twenty"},
        {"bm-start", "20", "--offset-dots", "65536"},
        {"bm-start", "20", "--offset-dots", "-1"},
        {"bm-ticket", "4"},
        {"bm-ticket", "1", "--cut", "1001"},
        {"bm-ticket", "3", "--sideways"},
        {"net-ip", "192.168.1"},
        {"net-mask", "255.255.255.256"},
        {"net-all", "1.2.3.4", "255.0.0.0"},
        {"wifi", "shop", "key", "WPA3"},
        {"wifi", "shop", "key", "10"},
        {"wifi", tooLong, "", "6"},
        {"net-everything", "1.2.3.4", "255.0.0.0", "1.2.3.1", QString(1006, u's'), "", "6"},
    };
    for (const QStringList& args : cases) {
        const CliRun result = run(printer, args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').left(60).toStdString();
        EXPECT_FALSE(result.err.isEmpty()) << args.join(' ').left(60).toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << args.join(' ').left(60).toStdString();
    }
    EXPECT_EQ(printer.connectionCount(), 0);
    // The frame limit is named.
    EXPECT_TRUE(run(printer, {"wifi", tooLong, "", "6"}).err.contains("1017 bytes"));
}

TEST_F(CliSettingsTest, APrinterThatRefusesExitsOne) {
    PrinterPeer printer({kPrintPort}, PrinterPeer::Start::Later);
    const CliRun mode = run(printer, {"blackmark", "on"});
    EXPECT_EQ(mode.exitCode, 1);
    EXPECT_EQ(mode.out, "Open Black Mark failed!\n");
    const CliRun length = run(printer, {"bm-length", "300"});
    EXPECT_EQ(length.exitCode, 1);
    EXPECT_EQ(length.out, "Set failed!\n");
    EXPECT_EQ(run(printer, {"net-ip", "10.0.0.1"}).exitCode, 1);
}

}  // namespace
