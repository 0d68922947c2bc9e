// Text styles and the line's layout as drawn on the paper: where each character's ink lands, how
// big its cell is, and how lines stack.
#include <gtest/gtest.h>

#include "tests/virtual_printer/paper_ink.h"

namespace {

// Where one character's ink lands: within the columns [left, right) of the paper and at most
// `height` rows high; at least `minWidth` columns and `minHeight` rows of it, so a scale shows.
TEST(TextLayout, EachCharacterInksWithinItsCell) {
    struct Case {
        const char* bytes;
        int left, right;
        int minWidth = 1, minHeight = 1, height = 24;
    };
    const Case cases[] = {
        // Fonts A, B and C, right-aligned: the cell's width decides where the ink starts.
        {"1B 61 02 48 0A", kPaper - 12, kPaper, 5, 10},
        {"1B 61 02 1B 4D 01 48 0A", kPaper - 9, kPaper, 4, 8, 17},
        {"1B 61 02 1B 21 01 48 0A", kPaper - 9, kPaper, 4, 8, 17},
        {"1B 61 02 1B 4D 32 48 0A", kPaper - 8, kPaper, 4, 8, 16},
        // GS ! up to eight times in both directions.
        {"1B 61 02 1D 21 77 48 0A", kPaper - 96, kPaper, 40, 80, 192},
        {"1B 61 02 1D 21 30 48 0A", kPaper - 48, kPaper, 20, 10, 24},
        // Right spacing follows the character, doubled with double width.
        {"1B 61 02 1B 20 0C 48 0A", kPaper - 24, kPaper - 12, 5, 10},
        {"1B 61 02 1D 21 10 1B 20 0C 48 0A", kPaper - 48, kPaper - 24, 10, 10},
        // Margin and print area width.
        {"1D 4C 64 00 48 0A", 100, 112, 5, 10},
        {"1D 57 C8 00 1B 61 02 48 0A", 188, 200, 5, 10},
        {"1D 4C 64 00 1D 57 C8 00 1B 61 02 48 0A", 288, 300, 5, 10},
        {"1D 57 C8 00 1B 61 01 48 0A", 94, 106, 5, 10},
        // Tabs: the default stops every eight characters, then stops of our own.
        {"09 48 0A", 96, 108, 5, 10},
        {"09 09 48 0A", 192, 204, 5, 10},
        {"1B 44 05 0A 00 09 09 48 0A", 120, 132, 5, 10},
        // Past the last stop a tab does nothing.
        {"1B 44 05 00 09 09 48 0A", 60, 72, 5, 10},
        {"1B 44 00 09 48 0A", 0, 12, 5, 10},
        // Upside down, a left-aligned character ends up at the paper's right end.
        {"1B 7B 01 48 0A", kPaper - 12, kPaper, 5, 10},
        // Turned 90 degrees, a tall letter lies across a cell 24 wide.
        {"1B 56 01 49 0A", 0, 24, 10, 2, 24},
        // Reverse fills its whole cell.
        {"1D 42 01 48 0A", 0, 12, 12, 24},
    };
    for (const Case& c : cases) {
        const QImage receipt = Render(c.bytes);
        ASSERT_FALSE(receipt.isNull()) << c.bytes;
        const QRect ink = InkBox(receipt);
        EXPECT_GE(ink.left(), c.left) << c.bytes;
        EXPECT_LT(ink.right(), c.right) << c.bytes;
        EXPECT_GE(ink.width(), c.minWidth) << c.bytes;
        EXPECT_GE(ink.height(), c.minHeight) << c.bytes;
        EXPECT_LE(ink.height(), c.height) << c.bytes;
    }
}

TEST(TextLayout, TurnedAndSlantedGlyphsChangeShape) {
    const QRect upright = InkBox(Render("49 0A"));
    const QRect turned = InkBox(Render("1B 56 01 49 0A"));
    EXPECT_GT(upright.height(), upright.width());
    EXPECT_GT(turned.width(), turned.height());
    // Italic leans the top of a vertical bar to the right of its foot.
    const QImage slanted = Render("1B 34 01 7C 0A");
    const QRect bar = InkBox(slanted);
    const QRect top = InkBox(slanted, bar.top(), bar.top() + 3);
    const QRect foot = InkBox(slanted, bar.bottom() - 2, bar.bottom() + 1);
    EXPECT_GT(top.left(), foot.left());
    // ESC 5 ends it.
    const QImage straight = Render("1B 34 01 1B 35 7C 0A");
    const QRect straightBar = InkBox(straight);
    EXPECT_EQ(InkBox(straight, straightBar.top(), straightBar.top() + 3).left(),
              InkBox(straight, straightBar.bottom() - 2, straightBar.bottom() + 1).left());
}

TEST(TextLayout, UpsideDownIsTheLineTurnedHalfAround) {
    const QImage upright = Render("41 62 63 0A");
    const QImage turned = Render("1B 7B 01 41 62 63 0A");
    ASSERT_EQ(upright.size(), turned.size());
    EXPECT_EQ(turned, upright.mirrored(true, true));
    // It counts as set when the line begins: ESC { 0 before the text ends it, after it the
    // line is still turned.
    EXPECT_EQ(Render("1B 7B 01 1B 7B 00 41 62 63 0A"), upright);
    EXPECT_EQ(Render("1B 7B 01 41 62 63 1B 7B 00 0A"), turned);
}

TEST(TextLayout, DoubleStrikeInksMoreThanPlainAndItsOwnOffLeavesEmphasis) {
    const int plain = InkCount(Render("48 0A"));
    EXPECT_GT(InkCount(Render("1B 47 01 48 0A")), plain);
    // ESC G 0 does not end emphasis from ESC E.
    EXPECT_GT(InkCount(Render("1B 45 01 1B 47 00 48 0A")), plain);
    EXPECT_EQ(InkCount(Render("1B 47 01 1B 47 00 48 0A")), plain);
}

TEST(TextLayout, LineSpacingSetsTheDistanceBetweenLineTops) {
    struct Case {
        const char* bytes;
        int distance;
    };
    const Case cases[] = {
        {"48 0A 48 0A", 30},
        {"1B 33 3C 48 0A 48 0A", 60},
        {"1B 33 3C 1B 32 48 0A 48 0A", 30},
        // ESC J counts from the top of the line, not a line spacing more.
        {"48 1B 4A 50 48 0A", 80},
    };
    for (const Case& c : cases) {
        const QImage receipt = Render(c.bytes);
        const QRect first = InkBox(receipt, 0, 24);
        const QRect second = InkBox(receipt, 24);
        EXPECT_EQ(second.top() - first.top(), c.distance) << c.bytes;
    }
}

}  // namespace
