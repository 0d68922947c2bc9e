// The black-mark commands as bytes: the millimetre-to-dot conversion of each model, the
// remembered offset, and the ticket lines in their fixed blocks.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <climits>

#include "config/black_mark_commands.h"
#include "core/program_state.h"
#include "tests/config/black_mark_cases.h"
#include "tests/support/hex_text.h"

namespace {

TEST(BlackMarkCommands, SettingsCommands) {
    EXPECT_EQ(HexText(BlackMarkModeCommand(true)), "1F 1B 1F 80 04 05 06 44");
    EXPECT_EQ(HexText(BlackMarkModeCommand(false)), "1F 1B 1F 80 04 05 06 66 00");
    EXPECT_EQ(HexText(BlackMarkMaxLengthCommand(300)), "1F 1B 1F 81 04 05 06 60 09 00");
    EXPECT_EQ(HexText(BlackMarkMaxLengthCommand(50)), "1F 1B 1F 81 04 05 06 90 01 00");
    EXPECT_EQ(HexText(BlackMarkMaxWidthCommand(10)), "1F 1B 1F 82 04 05 06 50 00 00");
    EXPECT_EQ(HexText(BlackMarkMaxWidthCommand(30)), "1F 1B 1F 82 04 05 06 F0 00 00");
    // The width is what the next print start adds.
    EXPECT_EQ(MaxWidthOffset(10), (BlmOffset{0x50, 0x00}));
    EXPECT_EQ(MaxWidthOffset(30), (BlmOffset{0xF0, 0x00}));
}

TEST(BlackMarkCommands, MarkPositionsWithTheirTrailingNul) {
    EXPECT_EQ(HexText(CutOffsetCommand(kFeedDirection, 0x00A0)), "1D 28 46 04 00 02 00 A0 00 00");
    EXPECT_EQ(HexText(CutOffsetCommand(kBackDirection, 0x0570)), "1D 28 46 04 00 02 01 70 05 00");
    EXPECT_EQ(HexText(PrintStartCommand(kFeedDirection, 0x0140)), "1D 28 46 04 00 01 00 40 01 00");
    EXPECT_EQ(HexText(PrintStartCommand(kBackDirection, 0xFF9A)), "1D 28 46 04 00 01 01 9A FF 00");
}

TEST(BlackMarkCommands, CutOffsetDotsPerModel) {
    struct Case {
        int model, x, l;
        std::uint16_t dots;
    };
    const Case cases[] = {
        {MODEL_POS80, 20, 300, 0x00A0},  // 8 dots/mm
        {MODEL_POS58, 1000, 300, 8000},  {MODEL_POS58, 0, 300, 0},
        {MODEL_POS76, 20, 300, 142},      // trunc(25 / 0.176)
        {MODEL_POS76, 0, 300, 255},       // trunc(45 / 0.176) = 255.68...
        {MODEL_POS76, 45, 300, 0},        // at the cutter
        {MODEL_POS76, 46, 300, 1698},     // past it: trunc((300 - 46 + 45) / 0.176)
        {MODEL_POS76, 100, 300, 1392},    // trunc(245 / 0.176), 70 05
        {MODEL_POS76, 1000, 50, 0xEBEA},  // (50 - 1000 + 45) / 0.176 = -5142.04: low 16 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutOffsetDots(c.model, c.x, c.l), c.dots)
            << "model " << c.model << " x " << c.x << " l " << c.l;
    }
}

TEST(BlackMarkCommands, PrintStartDotsAddTheRememberedOffset) {
    struct Case {
        int model, p;
        BlmOffset offset;
        std::uint16_t dots;
    };
    const Case cases[] = {
        {MODEL_POS80, 20, {0xA0, 0x00}, 0x0140},  // 160 + the cut offset's 160
        {MODEL_POS80, 20, {0x00, 0x00}, 0x00A0},
        {MODEL_POS80, 20, {0x50, 0x00}, 0x00F0},     // after a maximum width of 10 mm
        {MODEL_POS58, 40, {0x10, 0x05}, 0x0650},     // high byte added to the high byte
        {MODEL_POS80, 32, {0x00, 0xFF}, 0x0000},     // ... modulo 256
        {MODEL_POS80, 31, {0xFF, 0x00}, 0x01F7},     // 248 + 255 carries into the high byte
        {MODEL_POS80, -1, {0x00, 0x00}, 0xFFF8},     // two's complement
        {MODEL_POS80, 10000, {0x00, 0x00}, 0x3880},  // 80000: low 16 bits
        {MODEL_POS76, 20, {142, 0x00}, 153},         // trunc(2 / 0.176 + 142)
        {MODEL_POS76, 18, {0x00, 0x00}, 0},
        {MODEL_POS76, 0, {0x00, 0x00}, 0xFF9A},        // trunc(-102.27) = -102, toward zero
        {MODEL_POS76, -100, {0x00, 0x00}, 0xFD62},     // trunc(-670.45) = -670
        {MODEL_POS76, 20, {0x8E, 0x01}, 0x0199},       // high byte of the offset added after
        {MODEL_POS76, INT_MIN, {0x00, 0x00}, 0x2E26},  // far out of range, still defined
        {MODEL_POS76, INT_MAX, {0x00, 0x00}, 0xD108},
        {MODEL_POS80, INT_MIN, {0x00, 0x00}, 0x0000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintStartDots(c.model, c.p, c.offset), c.dots)
            << "model " << c.model << " p " << c.p << " offset " << int(c.offset.lo) << ","
            << int(c.offset.hi);
    }
}

QStringList Hex(const std::vector<Bytes>& parts) {
    QStringList hex;
    for (const Bytes& part : parts) {
        hex << HexText(part);
    }
    return hex;
}

using namespace black_mark_cases;

TEST(BlackMarkCommands, TicketsPartByPart) {
    struct Case {
        int ticket, p, x, d;
        QStringList parts;
    };
    const Case cases[] = {
        {1, 20, 20, kFeedDirection, {"1D 0C", kTicket1Start20, kTicket1CutFeed20, "1D 56 30"}},
        {2, 20, 999, kBackDirection, {"1D 0C", kTicket2Next, kTicket2Start20}},
        {3, 999, 20, kBackDirection, {kTicket3Title, kTicket3Back20, "0A 1D 56 01"}},
        {3, 20, 99999, kFeedDirection, {kTicket3Title, kTicket3Feed99999, "0A 1D 56 01"}},
        {3, 20, 123456, kFeedDirection, {kTicket3Title, kTicket3Feed123456, "0A 1D 56 01"}},
        {0, 20, 20, kFeedDirection, {}},
        {4, 20, 20, kFeedDirection, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(BlackMarkTicket(c.ticket, c.p, c.x, c.d)), c.parts)
            << "ticket " << c.ticket << " x " << c.x;
    }
}

// Whatever a hand-edited file holds, no block grows past its size and each ends in a NUL.
TEST(BlackMarkCommands, TicketBlocksNeverOverrun) {
    const std::size_t sizes[][4] = {{2, 50, 50, 3}, {2, 42, 40, 0}, {40, 40, 4, 0}};
    for (const int value : {INT_MIN, -1, 0, 1000, 99999, 100000, 1234567, INT_MAX}) {
        for (int ticket = 1; ticket <= 3; ++ticket) {
            const std::vector<Bytes> parts = BlackMarkTicket(ticket, value, value, 1);
            for (std::size_t i = 0; i < parts.size(); ++i) {
                EXPECT_EQ(parts[i].size(), sizes[ticket - 1][i]) << ticket << " " << value;
            }
            const Bytes& line = parts[ticket == 3 ? 1 : 2];
            EXPECT_EQ(line.back(), 0x00) << ticket << " " << value;
            EXPECT_NE(std::find(line.begin(), line.end(), 0x0A), line.end());
        }
    }
    // Ticket 1 holds any print start whole: eleven characters for INT_MIN leave one NUL.
    const Bytes start = BlackMarkTicket(1, INT_MIN, 0, 0)[1];
    EXPECT_TRUE(HexText(start).endsWith("2D 32 31 34 37 34 38 33 36 34 38 20 6D 6D 0A 00"));
}

TEST(BlackMarkCommands, ACutLineKeepsWholeCharacters) {
    EXPECT_EQ(HexText(TicketBlock(QString::fromUtf8("一二三\n"), 4)), "D2 BB 0A 00");
    // "ab一" is four bytes; three fit, so the half character goes with the rest.
    EXPECT_EQ(HexText(TicketBlock(QString::fromUtf8("ab一\n"), 5)), "61 62 0A 00 00");
    EXPECT_EQ(HexText(TicketBlock(QString::fromUtf8("abcd"), 4)), "61 62 63 00");
    EXPECT_EQ(HexText(TicketBlock(QString::fromUtf8("ab"), 4)), "61 62 00 00");
}

}  // namespace
