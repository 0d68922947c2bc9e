// tarnwick-cli's logo and QR commands run as a process against a loopback printer: the bytes
// the dialogs send, the status lines, the preview file decoding to the text, and usage errors
// that send nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "graphics/nv_image.h"
#include "graphics/qr_symbol.h"
#include "tests/support/cli_run.h"
#include "tests/support/empty_settings_file.h"
#include "tests/support/hex_text.h"
#include "tests/support/peer_sends.h"
#include "tests/support/printer_peer.h"

namespace {

class CliGraphicsTest : public testing::Test {
protected:
    CliRun run(const QStringList& args) {
        return RunCli(
            QStringList{"--port", "net", "--ip", m_printer.addressText(), "--lang", "en"} + args);
    }
    // One hex text per send so far, then forgets them.
    std::vector<QString> sends(std::size_t bytes) {
        EXPECT_TRUE(m_printer.waitForBytes(bytes, 5000));
        std::vector<QString> hex = SendsAsHex(m_printer);
        m_printer.clearReceived();
        return hex;
    }

    QTemporaryDir m_dir;
    PrinterPeer m_printer;
};

TEST_F(CliGraphicsTest, LogoCommandsSendWhatTheDialogSends) {
    QImage black(8, 8, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QString path = m_dir.filePath("black.png");
    ASSERT_TRUE(black.save(path));
    CliRun result = run({"logo-download", path});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "Network send data successfully\n");
    EXPECT_EQ(sends(18), std::vector<QString>{"1C 71 01 01 00 01 00 FF FF FF FF FF FF FF FF 00 "
                                              "00 00"});

    result = run({"logo-print", "dwh", "--no-cut"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "Print Bitmap command  send successful\n");
    EXPECT_EQ(sends(21), (std::vector<QString>{"1B 40 1B 61 01 1D 54 1C 70 01 33 1B 40 00",
                                               "0A 0A 0A 0A 0A 0A 00"}));
    result = run({"logo-print"});
    EXPECT_EQ(sends(28), (std::vector<QString>{"1B 40 1B 61 01 1D 54 1C 70 01 30 1B 40 00",
                                               "0A 0A 0A 0A 0A 0A 00", "1D 56 01 00 0A 0A 00"}));

    result = run({"logo-clear"});
    EXPECT_EQ(result.out, "Clear success!\n");
    EXPECT_EQ(sends(15), std::vector<QString>{"1C 71 01 01 00 01 00 00 00 00 00 00 00 00 00"});

    // A regular file that is no picture is not downloaded (its empty definition would wipe the
    // printer's logo), as in the dialog: the status says so and the exit status is 1.
    const QString notes = m_dir.filePath("notes.txt");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello");
    file.close();
    const CliRun unreadable = run({"logo-download", notes});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_EQ(unreadable.out, "Load Bitmap Fail!\n");
    EXPECT_EQ(run({"logo-clear"}).exitCode, 0);  // the next thing the printer hears
    EXPECT_EQ(sends(15), std::vector<QString>{"1C 71 01 01 00 01 00 00 00 00 00 00 00 00 00"});
}

// A picture file cut short: our message alone, without the image library's own complaint.
TEST_F(CliGraphicsTest, CutShortPngGivesOnlyOurMessage) {
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QString whole = m_dir.filePath("whole.png");
    ASSERT_TRUE(picture.save(whole));
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QString cut = m_dir.filePath("cut.png");
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(bytes.size() / 2));
    out.close();
    const CliRun result = run({"logo-download", cut});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Load Bitmap Fail!\n");
    EXPECT_FALSE(result.err.contains("libpng")) << result.err.toStdString();
}

TEST_F(CliGraphicsTest, QrSendsFourCommands) {
    const CliRun result = run({"qr", "ABC", "--level", "15", "--cut"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "Network send data successfully\n");
    EXPECT_EQ(sends(37), (std::vector<QString>{"1B 40 0A 1D 28 6B 30 67 07", "1D 28 6B 30 69 49",
                                               "1D 28 6B 30 80 04 00 41 42 43 00",
                                               "1D 28 6B 30 81 1B 4A FA 1D 56 01"}));
}

TEST_F(CliGraphicsTest, PreviewFileHoldsTheCode) {
    const QString out = m_dir.filePath("qr.bmp");
    const CliRun result =
        run({"qr-preview", "Tarnwick", "--out", out, "--level", "30%", "--scale", "4"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    const auto symbol = EncodeQrSymbol("Tarnwick", QrEcc::H);
    const QImage image = DecodeBitmapFile(out);
    EXPECT_EQ(image.width(), (symbol->width + 2 * kQrQuietZone) * 4);
    EXPECT_EQ(image.pixelColor(kQrQuietZone * 4, kQrQuietZone * 4), QColor(Qt::black));
    EXPECT_EQ(m_printer.connectionCount(), 0);
}

TEST_F(CliGraphicsTest, UsageErrorsSendNothing) {
    const QStringList cases[] = {
        {"logo-download", m_dir.filePath("missing.bmp")},
        {"logo-download", m_dir.path()},
        {"logo-print", "huge"},
        {"logo-print", "dw", "dh"},
        {"qr", "ABC", "--level", "20"},
        {"qr", "ABC", "--scale", "0"},
        {"qr", ""},
        {"qr", QString(70000, QLatin1Char('x'))},
        {"qr-preview", "ABC"},
    };
    for (const QStringList& args : cases) {
        const CliRun result = run(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').left(60).toStdString();
        EXPECT_FALSE(result.err.isEmpty());
    }
    EXPECT_EQ(m_printer.connectionCount(), 0);
}

}  // namespace
