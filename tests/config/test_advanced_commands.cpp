// The advanced dialog's commands, byte for byte.
#include <gtest/gtest.h>

#include "config/code_page_commands.h"
#include "config/impact_commands.h"
#include "config/interface_commands.h"
#include "config/sensitivity_command.h"
#include "config/test_barcode.h"
#include "tests/support/hex_text.h"

namespace {

TEST(AdvancedCommands, FixedAndParameterBytes) {
    const std::pair<Bytes, const char*> cases[] = {
        {PrintHCommand(), "02 03 80 00"},
        {SetDeltaCommand(0), "02 04 80 00 00"},
        {SetDeltaCommand(5), "02 04 80 05 00"},
        {SetDeltaCommand(15), "02 04 80 0F 00"},
        {SetCodePageCommand(0), "1F 1B 1F FF 00 0A 00"},
        {SetCodePageCommand(255), "1F 1B 1F FF FF 0A 00"},
        {SetCodePageCommand(256), "1F 1B 1F FF 00 0A 00"},
        {SetCodePageCommand(-1), "1F 1B 1F FF FF 0A 00"},
        {SetCodePageCommand(-256), "1F 1B 1F FF 00 0A 00"},
        {SetCodePageCommand(INT_MIN), "1F 1B 1F FF 00 0A 00"},
        {SetCodePageCommand(INT_MAX), "1F 1B 1F FF FF 0A 00"},
        {SetCodePageCommand(300), "1F 1B 1F FF 2C 0A 00"},
        {BuzzerCommand(true), "1F 1B 1F 42 65 65 70 08 0A 00"},
        {BuzzerCommand(false), "1F 1B 1F 42 65 65 70 06 0A 00"},
        {DensityCommand(0), "1F 1B 1F 60 04 05 06 33 0A 00"},
        {DensityCommand(1), "1F 1B 1F 60 04 05 06 55 0A 00"},
        {DensityCommand(2), "1F 1B 1F 60 04 05 06 77 0A 00"},
        {DensityCommand(-1), "1F 1B 1F 60 04 05 06 33 0A 00"},
        {SensitivityCommand(false, 1), "1F 1B 1F 83 04 05 06 30 01"},
        {SensitivityCommand(false, 24), "1F 1B 1F 83 04 05 06 30 18"},
        {SensitivityCommand(true, 12), "1F 1B 1F 83 04 05 06 31 0C"},
        // The position, not the rate.
        {BaudRateCommand(0), "1F 1B 1F BE 00 0A 00"},
        {BaudRateCommand(3), "1F 1B 1F BE 03 0A 00"},
        {UsbModeCommand(UsbMode::Printer), "1F 1B 1F B8 13 14 00 00"},
        {UsbModeCommand(UsbMode::VirtualCom), "1F 1B 1F B8 13 14 01 00"},
    };
    for (const auto& [bytes, hex] : cases) {
        EXPECT_EQ(HexText(bytes), hex);
    }
}

TEST(AdvancedCommands, CodePageTableIsOneBlockOf145Bytes) {
    QString expected = "1B 40 1C 2E 1B 21 00";
    for (int value = 0x85; value <= 0xFF; ++value) {
        expected += QStringLiteral(" %1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
    expected += " 00 00 00 00 00 0A 1B 40 1D 56 41 48 1C 26 00";
    const Bytes bytes = PrintCodePageCommand();
    EXPECT_EQ(bytes.size(), 145u);
    EXPECT_EQ(HexText(bytes), expected);
}

TEST(TestBarcode, EverySymbologyWithItsDataCaptionAndSize) {
    const QString head = "1B 40 1B 61 01 1D 48 00 1D 77 03 1D 68 81 1D 6B";
    const QString tail = "0A 0A 1B 40 00";
    struct Case {
        const char* name;
        const char* command;  // m n data, hex
        const char* caption;
        std::size_t total;
    };
    const Case cases[] = {
        {"UPC_A", "41 0B 30 31 32 33 34 35 36 37 38 39 30", "UPC_A 012345678905", 52},
        // The list says UPC_C; the printer is asked for UPC-E and the caption says so.
        {"UPC_C", "42 0B 30 31 32 33 34 35 36 37 38 39 30", "UPC_E 01234505", 48},
        {"EAN(JAN)13", "43 0C 30 31 32 33 34 35 36 37 38 39 30 31", "EAN(JAN)13 012345678901", 58},
        {"EAN(JAN)8", "44 07 30 31 32 33 34 35 36", "EAN(JAN)8 0123456", 47},
        {"CODE39", "45 07 30 31 32 33 34 35 36", "CODE39 0123456", 44},
        {"ITF", "46 0A 30 31 32 33 34 35 36 37 38 39", "ITF 0123456789", 47},
        {"CODABAR", "47 0C 42 31 32 33 34 35 36 37 38 39 30 42", "CODABAR 0123456789", 53},
        {"CODE93", "48 0A 30 31 32 33 34 35 36 37 38 39", "CODE93 0123456789", 50},
        {"CODE128", "49 0A 7B 42 30 31 32 33 34 35 36 37", "CODE128 01234567", 49},
    };
    ASSERT_EQ(BarcodeSymbologyNames().size(), kBarcodeSymbologyCount);
    for (int position = 0; position < kBarcodeSymbologyCount; ++position) {
        const Case& c = cases[position];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BarcodeSymbologyNames()[position], c.name);
        const Bytes bytes = TestBarcodeCommand(position, 129);
        EXPECT_EQ(bytes.size(), c.total);
        EXPECT_EQ(HexText(bytes),
                  head + " " + c.command + " " + HexText(QByteArray(c.caption)) + " " + tail);
    }
}

TEST(TestBarcode, HeightByteAndPositionsOutsideTheList) {
    EXPECT_EQ(HexText(TestBarcodeCommand(0, 1)).mid(33, 8), "1D 68 01");
    EXPECT_EQ(HexText(TestBarcodeCommand(0, 129)).mid(33, 8), "1D 68 81");
    EXPECT_EQ(HexText(TestBarcodeCommand(0, 255)).mid(33, 8), "1D 68 FF");
    EXPECT_TRUE(TestBarcodeCommand(-1, 129).empty());
    EXPECT_TRUE(TestBarcodeCommand(kBarcodeSymbologyCount, 129).empty());
}

}  // namespace
