// Send Data of the QR test against a loopback printer: the four sends, long and Chinese texts,
// the refused texts that send nothing, and the length limit of the data command.
#include <gtest/gtest.h>

#include <QThread>

#include "core/ansi_text.h"
#include "core/program_state.h"
#include "graphics/qr_commands.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/peer_sends.h"
#include "tests/support/printer_peer.h"

namespace {

class QrSendTest : public testing::Test {
protected:
    void SetUp() override {
        m_window.state().nPortType = PORT_NET;
        m_window.state().bChinese = 0;
        m_window.setPrinterAddress(m_printer.hostAddress());
    }
    void TearDown() override { m_window.links().CloseAllLinks(); }

    std::vector<QString> sends(int count, std::size_t bytes) {
        EXPECT_TRUE(m_printer.waitForConnections(count, 5000));
        EXPECT_TRUE(m_printer.waitForBytes(bytes, 5000));
        std::vector<QString> hex = SendsAsHex(m_printer);
        m_printer.clearReceived();
        return hex;
    }

    AppDirGuard m_state;
    PrinterPeer m_printer;
    FakeMainWindow m_window;
};

TEST_F(QrSendTest, FourSendsInOrder) {
    EXPECT_EQ(SendQrCode(m_window.links(), QStringLiteral("ABC"), 1, 7, true), QrSendResult::Sent);
    EXPECT_EQ(sends(4, 9 + 6 + 11 + 11),
              (std::vector<QString>{"1B 40 0A 1D 28 6B 30 67 07", "1D 28 6B 30 69 49",
                                    "1D 28 6B 30 80 04 00 41 42 43 00",
                                    "1D 28 6B 30 81 1B 4A FA 1D 56 01"}));
    EXPECT_EQ(SendQrCode(m_window.links(), QStringLiteral("ABC"), 3, 16, false),
              QrSendResult::Sent);
    EXPECT_EQ(
        sends(4, 9 + 6 + 11 + 8),
        (std::vector<QString>{"1B 40 0A 1D 28 6B 30 67 10", "1D 28 6B 30 69 51",
                              "1D 28 6B 30 80 04 00 41 42 43 00", "1D 28 6B 30 81 1B 4A C8"}));
}

TEST_F(QrSendTest, LongAndChineseTextsCountBytes) {
    const QString long300(300, QLatin1Char('x'));
    EXPECT_EQ(SendQrCode(m_window.links(), long300, 0, 1, false), QrSendResult::Sent);
    const std::vector<QString> hex = sends(4, 9 + 6 + 308 + 8);
    ASSERT_EQ(hex.size(), 4u);
    EXPECT_EQ(hex[2].size(), 308 * 3 - 1);  // one send of 308 bytes
    EXPECT_TRUE(hex[2].startsWith("1D 28 6B 30 80 2D 01 78 78"));
    EXPECT_TRUE(hex[2].endsWith("78 78 00"));

    // Two characters, four bytes in the printer's code page, and the zero byte: k = 5.
    EXPECT_EQ(SendQrCode(m_window.links(), QString::fromUtf8("中文"), 2, 4, false),
              QrSendResult::Sent);
    const std::vector<QString> chinese = sends(4, 9 + 6 + 12 + 8);
    ASSERT_EQ(chinese.size(), 4u);
    EXPECT_EQ(chinese[1], "1D 28 6B 30 69 50");
    EXPECT_EQ(chinese[2], "1D 28 6B 30 80 05 00 D6 D0 CE C4 00");
}

TEST_F(QrSendTest, EmptyOrTooLongTextSendsNothing) {
    EXPECT_EQ(SendQrCode(m_window.links(), QString(), 0, 7, true), QrSendResult::Empty);
    EXPECT_EQ(QrSendRefusal(QrSendResult::Empty, QString(), false), "The input data is empty!");
    const QString tooLong(kQrMaxDataBytes + 1, QLatin1Char('a'));
    EXPECT_EQ(SendQrCode(m_window.links(), tooLong, 0, 7, true), QrSendResult::TooLong);
    EXPECT_TRUE(QrSendRefusal(QrSendResult::TooLong, tooLong, false).contains("65535 bytes"));
    // Within the command but beyond the largest symbol at the chosen level, by kind of text.
    struct Case {
        QString text;
        int level;
        bool fits;
    };
    const Case cases[] = {
        {QString(2953, u'a'), 0, true},           {QString(2954, u'a'), 0, false},
        {QString(1273, u'a'), 3, true},           {QString(1274, u'a'), 3, false},
        {QString(7089, u'7'), 0, true},           {QString(3058, u'7'), 3, false},
        {QString(1852, u'A'), 3, true},           {QString(1853, u'A'), 3, false},
        {QString(1000, QChar(0x554A)), 3, false},  // 2000 bytes in the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(QrCapacity(ToAnsi(c.text), c.level) >= ToAnsi(c.text).size(), c.fits);
        if (!c.fits) {
            EXPECT_EQ(SendQrCode(m_window.links(), c.text, c.level, 7, true),
                      QrSendResult::TooLongForLevel);
        }
    }
    EXPECT_EQ(QrSendRefusal(QrSendResult::TooLongForLevel, QString(1274, u'a'), false, 3),
              "The data are too long (1274 bytes): a QR code at level 30% holds at most 1273 such "
              "characters. Nothing was sent!");
    QThread::msleep(100);
    EXPECT_EQ(m_printer.connectionCount(), 0);
}

TEST(QrCommands, DataLengthLimit) {
    // The longest text the 16-bit length carries: 65534 bytes and the zero byte.
    const auto longest = QrStoreDataCommand(QByteArray(kQrMaxDataBytes, 'a'));
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->size(), 7u + 65535);
    EXPECT_EQ(HexText(Bytes(longest->begin(), longest->begin() + 7)), "1D 28 6B 30 80 FF FF");
    EXPECT_FALSE(QrStoreDataCommand(QByteArray(kQrMaxDataBytes + 1, 'a')));
    EXPECT_EQ(HexText(*QrStoreDataCommand(QByteArray())), "1D 28 6B 30 80 01 00 00");
}

TEST(QrCommands, LevelBytes) {
    const std::pair<int, const char*> cases[] = {{0, "48"}, {1, "49"},  {2, "50"},
                                                 {3, "51"}, {-1, "48"}, {4, "48"}};
    for (const auto& [index, level] : cases) {
        EXPECT_EQ(HexText(QrErrorLevelCommand(index)), QStringLiteral("1D 28 6B 30 69 ") + level);
    }
}

}  // namespace
