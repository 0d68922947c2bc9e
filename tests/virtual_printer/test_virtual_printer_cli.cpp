// End to end: tarnwick-cli against the real tarnwick-virtual-printer process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "core/dotted_quad.h"
#include "tests/support/loopback_address.h"

namespace {

QString BinPath(const char* name) {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

class VirtualPrinterRun : public testing::Test {
protected:
    void SetUp() override {
        // A free address for both ports; released just before the printer takes it.
        LoopbackBinding binding = BindFreeLoopbackAddress({9100, 4000}, false);
        for (const int fd : binding.sockets) {
            ::close(fd);
        }
        m_address = DottedQuad(binding.hostAddress);
        m_printer.start(BinPath("tarnwick-virtual-printer"),
                        {"--listen", m_address, "--out", m_out.path()});
        ASSERT_TRUE(waitForLine("ready")) << m_output.toStdString();
    }

    void TearDown() override {
        m_printer.write("quit\n");
        EXPECT_TRUE(m_printer.waitForFinished(20000));
    }

    bool waitForLine(const QByteArray& line) {
        for (int i = 0; i < 200 && !m_output.contains(line + '\n'); ++i) {
            m_printer.waitForReadyRead(100);
            m_output += m_printer.readAllStandardOutput();
        }
        return m_output.contains(line + '\n');
    }

    QString cli(const QStringList& args, int expectedExit = 0) {
        QProcess process;
        process.start(BinPath("tarnwick-cli"),
                      QStringList{"--ini", m_out.filePath("none.ini"), "--port", "net", "--ip",
                                  m_address, "--lang", "en"} +
                          args);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), expectedExit) << process.readAllStandardError().data();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString folder() const { return QDir(m_out.path()).filePath(m_address); }

    QByteArray events() const {
        QFile file(QDir(folder()).filePath("events.jsonl"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // Waits until the event log holds the text (the printer writes it as the bytes arrive).
    bool waitForEvent(const QByteArray& text) const {
        for (int i = 0; i < 100; ++i) {
            if (events().contains(text)) {
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    QTemporaryDir m_out;
    QString m_address;
    QProcess m_printer;
    QByteArray m_output;
};

int Ink(const QImage& image, QRect area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            dark += qGray(image.pixel(x, y)) < 128;
        }
    }
    return dark;
}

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
    cli({"wifi", "Cafe", "s3cret", "WPA2_AES_PSK"});
    ASSERT_TRUE(waitForEvent("Wi-Fi name"));
    const QByteArray log = events();
    for (const char* meaning :
         {"DIP byte E5 for the 80 mm printer: Select cutter NO, Select beeper YES",
          "black mark mode on", "Bluetooth name \\\"Till-7\\\", PIN \\\"2468\\\"",
          "network address 192.168.5.20",
          "Wi-Fi name \\\"Cafe\\\", key \\\"s3cret\\\", key type WPA2_AES_PSK"}) {
        EXPECT_TRUE(log.contains(meaning)) << meaning;
    }
    EXPECT_FALSE(log.contains("\"command\":\"unknown\""));
}

}  // namespace
