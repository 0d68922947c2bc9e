// End to end: tarnwick-cli against the real tarnwick-virtual-printer process.
#include "tests/virtual_printer/virtual_printer_run.h"

namespace {

TEST_F(VirtualPrinterRun, ChineseTextRendersGlyphsAndACutEndsTheReceipt) {
    cli({"send", QStringLiteral("你好 ok")});
    cli({"drawer"});
    cli({"cut"});
    ASSERT_TRUE(waitForEvent("receipt-0001.png"));
    ASSERT_TRUE(waitForEvent("cash drawer pulse on pin 2"));
    const QImage receipt(QDir(folder()).filePath("receipt-0001.png"));
    ASSERT_FALSE(receipt.isNull());
    EXPECT_EQ(receipt.width(), 576);
    // Two different characters: both inked, and not the same shape (a missing glyph would
    // draw the same box twice).
    const QImage first = receipt.copy(0, 0, 24, 24);
    const QImage second = receipt.copy(24, 0, 24, 24);
    EXPECT_GT(Ink(receipt, {0, 0, 24, 24}), 20);
    EXPECT_GT(Ink(receipt, {24, 0, 24, 24}), 20);
    EXPECT_NE(first, second);
    EXPECT_TRUE(events().contains("\"meaning\":\"你好 ok\""));
}

TEST_F(VirtualPrinterRun, StatusRepliesFollowTheControlLines) {
    EXPECT_TRUE(cli({"status"}).startsWith("0x10000000\n"));
    m_printer.write("cover-open on\n");
    ASSERT_TRUE(waitForLine("ok"));
    m_output.clear();
    m_printer.write("@" + m_address.toUtf8() + " drawer open\n");
    ASSERT_TRUE(waitForLine("ok"));
    const QString status = cli({"status"});
    EXPECT_TRUE(status.startsWith("0x34000000\n")) << status.toStdString();
    EXPECT_TRUE(status.contains("ConverIsOpen red\n"));
    EXPECT_TRUE(status.contains("CashIsOpen green\n"));
    m_printer.write("state\n");
    ASSERT_TRUE(waitForLine(m_address.toUtf8() +
                            " paper-out off near-end off cover-open on drawer open feed off error "
                            "none offline off"));
    m_printer.write("paper-out maybe\n");
    m_printer.waitForReadyRead(2000);
    EXPECT_TRUE(m_printer.readAllStandardError().contains("paper-out takes on or off"));
}

TEST_F(VirtualPrinterRun, SettingsCommandsAppearDecodedInTheLog) {
    cli({"dip", "p80", "E5"});
    cli({"blackmark", "on"});
    cli({"bluetooth", "--name", "Till-7", "--pin", "2468"});
    cli({"net-ip", "192.168.5.20"});
    cli({"wifi", "Cafe", "s3cret99", "WPA2_AES_PSK"});
    ASSERT_TRUE(waitForEvent("Wi-Fi name"));
    const QByteArray log = events();
    for (const char* meaning :
         {"DIP byte E5 for the 80 mm printer: Select cutter NO, Select beeper YES",
          "black mark mode on", "Bluetooth name \\\"Till-7\\\", PIN \\\"2468\\\"",
          "network address 192.168.5.20",
          "Wi-Fi name \\\"Cafe\\\", key \\\"s3cret99\\\", key type WPA2_AES_PSK"}) {
        EXPECT_TRUE(log.contains(meaning)) << meaning;
    }
    EXPECT_FALSE(log.contains("\"command\":\"unknown\""));
}

TEST_F(VirtualPrinterRun, PrintsWhatTheSerialLinkSendsToItsPseudoTerminal) {
    stopPrinter();
    startPrinter({"--serial"});
    const qsizetype at = m_output.indexOf("serial /dev/");
    ASSERT_GE(at, 0) << m_output.toStdString();
    const QString path =
        QString::fromUtf8(m_output.mid(at + 7, m_output.indexOf('\n', at) - at - 7));
    const QStringList serial{"--port", "com", "--com", path};
    cli({"send", "--hex", "73 65 72 69 61 6C 0A"}, 0, serial);
    cli({"send", "--hex", "1B 61 01 73 65 63 6F 6E 64 0A 1D 56 01"}, 0, serial);
    const QImage receipt = waitForReceipt(1);
    ASSERT_FALSE(receipt.isNull());
    EXPECT_TRUE(events().contains("\"meaning\":\"serial\""));
    EXPECT_TRUE(events().contains("\"meaning\":\"second\""));
    // Two lines: the first at the left edge, the second centred.
    EXPECT_GT(Ink(receipt, {0, 0, 60, 24}), 20);
    EXPECT_EQ(Ink(receipt, {0, 30, 200, 24}), 0);
    EXPECT_GT(Ink(receipt, {240, 30, 96, 24}), 20);
    // A second client after the first has gone: the terminal stays usable.
    cli({"send", "--hex", "74 68 69 72 64 0A"}, 0, serial);
    EXPECT_TRUE(waitForEvent("\"meaning\":\"third\""));
}

TEST_F(VirtualPrinterRun, WithTheWindowControlLinesWorkAndQuitSavesTheReceiptInProgress) {
    stopPrinter();
    startPrinter({"--window"});  // on the tests' offscreen platform
    cli({"send", "on the roll"});
    m_printer.write("offline on\n");
    ASSERT_TRUE(waitForLine("ok"));
    EXPECT_TRUE(cli({"status"}).startsWith("0x18000000\n"));
    stopPrinter();  // "quit": the window closes and the program ends with 0
    const QImage receipt(receiptPath(1));
    ASSERT_FALSE(receipt.isNull());
    EXPECT_GT(Ink(receipt, {0, 0, 120, 24}), 20);
}

TEST(VirtualPrinterWindowStart, WithoutADisplayItSaysWhatToDoInsteadOfAborting) {
    QProcess printer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(name);
    }
    printer.setProcessEnvironment(environment);
    QTemporaryDir out;
    printer.start(BinPath("tarnwick-virtual-printer"),
                  {"--listen", "127.0.0.1", "--out", out.path(), "--window"});
    ASSERT_TRUE(printer.waitForFinished(20000));
    EXPECT_EQ(printer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(printer.exitCode(), 2);
    EXPECT_TRUE(printer.readAllStandardError().contains("--window needs a display"));
}

}  // namespace

namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// render: byte files in, receipts and their transcripts out; each file is a stream of its own,
// so a refused command's data ends with its file, and a file that cannot be read is reported.
TEST(VirtualPrinterRender, RendersFilesIntoReceiptsWithTranscripts) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString a = write("a.bin", QByteArray("first\n\x1D\x56\x01second\n"));
    const QString b = write("b.bin", QByteArray("\x1C\x71\x01\xFF\xFF\xFF\xFFlost\n", 12));
    const QString c = write("c.bin", QByteArray("\x1B\x61\x01third\n\x1D\x56\x01"));
    QProcess process;
    process.start(BinPath("tarnwick-virtual-printer"),
                  {"render", a, b, dir.filePath("missing.bin"), c, "--out", dir.filePath("out"),
                   "--model", "58"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("missing.bin"));
    EXPECT_EQ(process.readAllStandardOutput(),
              QByteArray("2 receipts in ") + dir.filePath("out").toLocal8Bit() + "\n");
    EXPECT_EQ(ReadText(dir.filePath("out/receipt-0001.txt")), QStringLiteral("first\n"));
    EXPECT_EQ(ReadText(dir.filePath("out/receipt-0002.txt")), QStringLiteral("second\nthird\n"));
    EXPECT_EQ(QImage(dir.filePath("out/receipt-0002.png")).width(), 384);
    EXPECT_FALSE(QFile::exists(dir.filePath("out/receipt-0003.png")));
}

}  // namespace
