// The DIP bytes of the three printer families: composing, restoring, storing, sending.
#include <gtest/gtest.h>

#include "config/dip_byte.h"
#include "tests/support/hex_text.h"

namespace {

TEST(DipByte, ComposeStoreAndCommand) {
    struct Case {
        const char* what;
        DipFamily family;
        DipChoices choices;
        const char* command;
        int stored;
    };
    const Case cases[] = {
        {"P58 all first", DipFamily::P58, {{0, 0, 0, 0, 0}}, "1F 1B 1F BF 00 00", 0},
        {"P58 ON Full Dark Yes Yes", DipFamily::P58, {{1, 1, 1, 1, 1}}, "1F 1B 1F BF E5 00", -27},
        {"P58 cutter only", DipFamily::P58, {{1, 0, 0, 0, 0}}, "1F 1B 1F BF 01 00", 1},
        {"P58 drawer only", DipFamily::P58, {{0, 0, 0, 0, 1}}, "1F 1B 1F BF 80 00", -128},
        {"P80 first radios 9600", DipFamily::P80, {{0, 0, 0, 0, 0, 0}, 0}, "1F 1B 1F BF 40 00", 64},
        {"P80 first radios 19200", DipFamily::P80, {{0, 0, 0, 0, 0, 0}, 1}, "1F 1B 1F BF 00 00", 0},
        {"P80 second radios 38400",
         DipFamily::P80,
         {{1, 1, 1, 1, 1, 1}, 2},
         "1F 1B 1F BF FF 00",
         -1},
        {"P80 115200", DipFamily::P80, {{0, 0, 0, 0, 0, 0}, 3}, "1F 1B 1F BF 80 00", -128},
        {"P80 no baud selection", DipFamily::P80, {{1, 0, 0, 0, 0, 0}, -1}, "1F 1B 1F BF 01 00", 1},
        {"P76E all first 42/35",
         DipFamily::P76E,
         {{0, 0, 0, 0, 0, 0}, 1, 1},
         "1F 1B 1F BF 00 00",
         0},
        {"P76E 58mm 30/25", DipFamily::P76E, {{0, 0, 0, 0, 0, 1}, 1, 2}, "1F 1B 1F BF C0 00", -64},
        {"P76E 58mm off 33/27",
         DipFamily::P76E,
         {{0, 0, 0, 0, 0, 0}, 1, 3},
         "1F 1B 1F BF 00 00",
         0},
        {"P76E 40/33 is bit 7",
         DipFamily::P76E,
         {{0, 0, 0, 0, 0, 0}, 1, 0},
         "1F 1B 1F BF 80 00",
         -128},
        {"P76E Double Byte OFF",
         DipFamily::P76E,
         {{0, 0, 0, 0, 1, 0}, 1, 1},
         "1F 1B 1F BF 10 00",
         16},
        {"P76E every second",
         DipFamily::P76E,
         {{1, 1, 1, 1, 1, 1}, 1, 0},
         "1F 1B 1F BF DF 00",
         -33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint8_t byte = ComposeDipByte(c.family, c.choices);
        EXPECT_EQ(HexText(DipCommand(byte)), c.command);
        EXPECT_EQ(DipStoredValue(byte), c.stored);
    }
}

TEST(DipByte, RestoreFromStoredValues) {
    struct Case {
        const char* what;
        DipFamily family;
        int stored;
        DipChoices choices;
    };
    const Case cases[] = {
        {"P58 nothing stored", DipFamily::P58, 0, {{0, 0, 0, 0, 0}}},
        {"P58 -27", DipFamily::P58, -27, {{1, 1, 1, 1, 1}}},
        {"P58 229 is -27", DipFamily::P58, 229, {{1, 1, 1, 1, 1}}},
        // Bits the P58 dialog has no switch for are ignored.
        {"P58 unused bits", DipFamily::P58, 0x1A, {{0, 0, 0, 0, 0}}},
        {"P80 nothing stored is 19200", DipFamily::P80, 0, {{0, 0, 0, 0, 0, 0}, 1}},
        {"P80 64 is 9600", DipFamily::P80, 64, {{0, 0, 0, 0, 0, 0}, 0}},
        {"P80 -1", DipFamily::P80, -1, {{1, 1, 1, 1, 1, 1}, 2}},
        {"P80 -128 is 115200", DipFamily::P80, -128, {{0, 0, 0, 0, 0, 0}, 3}},
        {"P80 only the low byte", DipFamily::P80, 0x1234, {{0, 0, 1, 0, 1, 1}, 1}},
        {"P76E nothing stored", DipFamily::P76E, 0, {{0, 0, 0, 0, 0, 0}, 1, 1}},
        {"P76E -64 is 58mm 30/25", DipFamily::P76E, -64, {{0, 0, 0, 0, 0, 1}, 1, 2}},
        {"P76E 40/33", DipFamily::P76E, 0x80, {{0, 0, 0, 0, 0, 0}, 1, 0}},
        {"P76E 58mm 33/27", DipFamily::P76E, 0x40, {{0, 0, 0, 0, 0, 1}, 1, 3}},
        {"P76E bit 5 ignored", DipFamily::P76E, 0x20, {{0, 0, 0, 0, 0, 0}, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RestoreDipChoices(c.family, c.stored), c.choices);
    }
}

// What a dialog restores and sends again is the byte it stored, for every byte its switches can
// make; the bits it has no switch for come back as 0.
TEST(DipByte, EveryByteSurvivesStoreAndRestore) {
    for (DipFamily family : {DipFamily::P58, DipFamily::P80, DipFamily::P76E}) {
        for (int byte = 0; byte < 256; ++byte) {
            const auto b = static_cast<std::uint8_t>(byte);
            const int stored = DipStoredValue(b);
            ASSERT_GE(stored, -128);
            ASSERT_LE(stored, 127);
            EXPECT_EQ(ComposeDipByte(family, RestoreDipChoices(family, stored)),
                      b & DipComposableBits(family))
                << byte;
        }
    }
    EXPECT_EQ(DipComposableBits(DipFamily::P58), 0xE5);
    EXPECT_EQ(DipComposableBits(DipFamily::P80), 0xFF);
    EXPECT_EQ(DipComposableBits(DipFamily::P76E), 0xDF);
}

}  // namespace
