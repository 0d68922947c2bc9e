// tarnwick-cli's commands of the advanced, DIP and Bluetooth dialogs, run as a process against
// a loopback printer: the bytes of the table the dialog tests use, and usage errors that send
// nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "core/program_state.h"
#include "tests/config/config_button_cases.h"
#include "tests/support/cli_run.h"
#include "tests/support/empty_settings_file.h"
#include "tests/support/hex_text.h"
#include "tests/support/printer_peer.h"

namespace {

class CliConfigTest : public testing::Test {
protected:
    // English, network port, the printer given, an empty settings file of the test's own.
    CliRun run(const PrinterPeer& printer, const QStringList& command) const {
        return RunCli(QStringList{"--port", "net", "--ip", printer.addressText(), "--timeout", "1",
                                  "--lang", "en"} +
                      command);
    }
    QTemporaryDir m_dir;
};

TEST_F(CliConfigTest, EveryCommandSendsTheDialogsBytes) {
    for (const ButtonCase& c : ConfigButtonCases()) {
        SCOPED_TRACE(c.what);
        PrinterPeer printer;
        const CliRun result = run(printer, c.cli);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        // One status line per send, as the window would show it.
        QString lines;
        std::size_t bytes = 0;
        for (const QString& hex : c.sends) {
            lines += "Network send data successfully\n";
            bytes += static_cast<std::size_t>((hex.size() + 1) / 3);
        }
        EXPECT_EQ(result.out, lines);
        EXPECT_TRUE(printer.waitForConnections(static_cast<int>(c.sends.size()), 5000));
        EXPECT_TRUE(printer.waitForBytes(bytes, 5000));
        std::vector<QString> sends;
        for (const Bytes& send : printer.receivedPerConnection()) {
            sends.push_back(HexText(send));
        }
        EXPECT_EQ(sends, c.sends);
    }
}

// Values the dialogs cannot produce are usage errors: exit 2, a message, and no connection.
TEST_F(CliConfigTest, ValuesOutsideTheDialogsRangesSendNothing) {
    const QStringList cases[] = {
        {"print-h", "1"},
        {"delta", "G"},
        {"delta", "10"},
        {"delta"},
        {"codepage", "abc"},
        {"codepage", "1.5"},
        {"codepage", "2147483648"},
        {"codepage", "-2147483649"},
        {"codepage", ""},
        {"barcode", "UPC_B", "1"},
        {"barcode", "9", "1"},
        {"barcode", "UPC_A", "0"},
        {"barcode", "UPC_A", "256"},
        {"barcode", "UPC_A"},
        {"buzzer", "maybe"},
        {"density", "medium"},
        {"bm-sensitivity"},
        {"bm-sensitivity", "0"},
        {"bm-sensitivity", "25"},
        {"bm-sensitivity", "12", "25"},
        {"bm-sensitivity", "1", "2", "3"},
        {"printer-baud", "4800"},
        {"printer-baud", "1"},
        {"usb-mode", "serial"},
        {"dip", "p90", "00"},
        {"dip", "p80", "0x100"},
        {"dip", "p80", "256"},
        {"dip", "p80", "-129"},
        {"dip", "p80", "GG"},
        // Bits the family's dialog has no switch for.
        {"dip", "p58", "02"},
        {"dip", "p58", "0x1A"},
        {"dip", "p76e", "0x20"},
        {"bluetooth"},
        {"bluetooth", "--name"},
        {"bluetooth", "extra", "--pin", "1"},
        {"bluetooth", "--name", QString(1006, 'x')},
        {"bluetooth", "--name", QString(600, 'x'), "--user", QString(600, 'y')},
    };
    PrinterPeer printer;
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').left(60).toStdString());
        const CliRun result = run(printer, args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_FALSE(result.err.isEmpty());
    }
    EXPECT_EQ(printer.connectionCount(), 0);
}

TEST_F(CliConfigTest, LimitsAndTheirMessages) {
    PrinterPeer printer;
    // The widest values the dialogs take.
    EXPECT_EQ(run(printer, {"codepage", "-2147483648"}).exitCode, 0);
    EXPECT_EQ(run(printer, {"codepage", "2147483647"}).exitCode, 0);
    EXPECT_EQ(run(printer, {"bluetooth", "--name", QString(1005, 'x')}).exitCode, 0);
    ASSERT_TRUE(printer.waitForConnections(3, 5000));
    ASSERT_TRUE(printer.waitForBytes(7 + 7 + 1024, 5000));
    const auto sends = printer.receivedPerConnection();
    EXPECT_EQ(HexText(sends[0]), "1F 1B 1F FF 00 0A 00");
    EXPECT_EQ(HexText(sends[1]), "1F 1B 1F FF FF 0A 00");
    EXPECT_EQ(sends[2].size(), 1024u);

    const CliRun tooLong = run(printer, {"bluetooth", "--name", QString(1006, 'x')});
    EXPECT_EQ(tooLong.err.trimmed(),
              "tarnwick-cli: The Bluetooth settings command holds at most 1024 bytes; these texts "
              "need 1025. Shorten the name, PIN or user command. Nothing was sent or stored.");
    const CliRun p58 = run(printer, {"dip", "p58", "0x1A"});
    EXPECT_EQ(p58.err.trimmed(),
              "tarnwick-cli: dip: the P58 dialog has no switch for bits 1A of 1A (its switches: "
              "E5)");
}

// Both sensitivity commands go out, each reporting its failure, and the exit says the printer
// failed.
TEST_F(CliConfigTest, UnreachablePrinterExitsOneAfterEverySend) {
    PrinterPeer printer({kPrintPort}, PrinterPeer::Start::Later);
    const CliRun result = run(printer, {"bm-sensitivity", "3", "4"});
    EXPECT_EQ(result.exitCode, 1);
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Network connection failed")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], lines[0]);
}

}  // namespace
