// The Bluetooth frame: its lines, and the 1024-byte limit.
#include <gtest/gtest.h>

#include "config/bluetooth_frame.h"
#include "tests/support/hex_text.h"

namespace {

QString Hex(const char* text) {
    return HexText(QByteArray(text));
}

const QString kHeader = "1F 1B 1F 62 74 73 0D 0A";

TEST(BluetoothFrame, LinesByTheirFlags) {
    struct Case {
        const char* what;
        BluetoothLines lines;
        QString frame;
    };
    const Case cases[] = {
        {"defaults",
         {true, "Mosaqel572", true, "580297", false, ""},
         kHeader + " " + Hex("AT+NAMEMosaqel572\r\nAT+PIN580297\r\n\r\n") + " 00 00"},
        {"user line only, as typed",
         {false, "n", false, "p", true, "AT+BAUD4"},
         kHeader + " " + Hex("AT+BAUD4\r\n") + " 00 00"},
        {"PIN only",
         {false, "n", true, "1234", false, "u"},
         kHeader + " " + Hex("AT+PIN1234\r\n\r\n") + " 00 00"},
        {"empty name",
         {true, "", false, "", false, ""},
         kHeader + " " + Hex("AT+NAME\r\n") + " 00 00"},
        {"two user lines keep their break",
         {false, "", false, "", true, "AT+A\r\nAT+B"},
         kHeader + " " + Hex("AT+A\r\nAT+B\r\n") + " 00 00"},
        {"all three in order",
         {true, "N", true, "P", true, "U"},
         kHeader + " " + Hex("AT+NAMEN\r\nAT+PINP\r\n\r\nU\r\n") + " 00 00"},
        // Text goes to the printer in its 8-bit code page (GBK); what it cannot hold is '?'.
        {"GBK name",
         {true, QString::fromUtf8("打印机é"), false, "", false, ""},
         kHeader + " 41 54 2B 4E 41 4D 45 B4 F2 D3 A1 BB FA A8 A6 0D 0A 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes frame;
        std::size_t size = 0;
        ASSERT_EQ(BuildBluetoothFrame(c.lines, frame, &size), BluetoothFrameResult::Ready);
        EXPECT_EQ(HexText(frame), c.frame);
        EXPECT_EQ(size, frame.size());
    }
}

TEST(BluetoothFrame, NoFlagSendsNothing) {
    Bytes frame{1, 2, 3};
    EXPECT_EQ(BuildBluetoothFrame({false, "n", false, "p", false, "u"}, frame),
              BluetoothFrameResult::NoLine);
    EXPECT_TRUE(frame.empty());
}

// 8 header bytes, "AT+NAME" and CR LF (9), two closing zeros: a name of 1005 bytes fills the
// 1024 bytes exactly; one byte more is refused whole. Two-byte GBK characters count twice.
TEST(BluetoothFrame, LimitIsCountedInPrinterBytes) {
    struct Case {
        QString name;
        BluetoothFrameResult result;
        std::size_t size;
    };
    const Case cases[] = {
        {QString(1005, 'x'), BluetoothFrameResult::Ready, 1024},
        {QString(1006, 'x'), BluetoothFrameResult::TooLong, 1025},
        {QString(502, QChar(0x6253)) + "x", BluetoothFrameResult::Ready, 1024},
        {QString(503, QChar(0x6253)), BluetoothFrameResult::TooLong, 1025},
        {QString(100000, 'x'), BluetoothFrameResult::TooLong, 100019},
    };
    for (const Case& c : cases) {
        Bytes frame;
        std::size_t size = 0;
        EXPECT_EQ(BuildBluetoothFrame({true, c.name, false, "", false, ""}, frame, &size),
                  c.result);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(frame.size(), c.result == BluetoothFrameResult::Ready ? c.size : 0u);
    }
    // The lines together count: PIN and user text push a fitting name over.
    Bytes frame;
    EXPECT_EQ(BuildBluetoothFrame({true, QString(1000, 'x'), true, "12", false, ""}, frame),
              BluetoothFrameResult::TooLong);
}

}  // namespace
