// Page mode: lines and pictures placed in a print area, in its four directions, printed as one
// block; what is cancelled or left unprinted never reaches the paper.
#include <gtest/gtest.h>

#include "tests/virtual_printer/interpreter_rig.h"
#include "tests/virtual_printer/paper_ink.h"

namespace {

// ESC L, ESC W with the area 200 x 100 at (100, 10), then the direction.
constexpr const char* kArea = "1B 4C 1B 57 64 00 0A 00 C8 00 64 00 ";

TEST(PageMode, InkLandsWhereTheAreaDirectionAndPositionPutIt) {
    struct Case {
        QString bytes;
        QRect ink;  // the box the ink must lie in, and touch on its first row and column
    };
    const QString area = QString::fromLatin1(kArea);
    const Case cases[] = {
        // Left to right from the area's top left.
        {area + "48 0C", {100, 10, 12, 24}},
        {area + "1B 54 00 48 0C", {100, 10, 12, 24}},
        // GS $ sets the line's top, GS \ moves it; ESC $ the place along the line.
        {area + "1D 24 32 00 48 0C", {100, 60, 12, 24}},
        {area + "1D 24 32 00 1D 5C F6 FF 48 0C", {100, 50, 12, 24}},
        {area + "1B 24 28 00 48 0C", {140, 10, 12, 24}},
        // A line feed goes one line spacing down.
        {area + "0A 48 0C", {100, 40, 12, 24}},
        // Right to left from the bottom right: the page turned half around.
        {area + "1B 54 02 48 0C", {288, 86, 12, 24}},
        // Bottom to top from the bottom left: the character lies on its side.
        {area + "1B 54 01 48 0C", {100, 98, 24, 12}},
        // Top to bottom from the top right.
        {area + "1B 54 03 48 0C", {276, 10, 24, 12}},
        // A picture sits at the position like a line.
        {area + "1D 24 14 00 1D 76 30 00 01 00 02 00 FF FF 0C", {100, 30, 8, 2}},
    };
    for (const Case& c : cases) {
        const QImage page = PrintOnPaper(Hex(c.bytes.toLatin1().constData())).receipt;
        ASSERT_FALSE(page.isNull()) << c.bytes.toStdString();
        // The whole area prints, above it the page's own top.
        EXPECT_EQ(page.height(), 110) << c.bytes.toStdString();
        const QRect ink = InkBox(page);
        EXPECT_TRUE(c.ink.contains(ink)) << c.bytes.toStdString() << ": ink at " << ink.x() << ","
                                         << ink.y() << " " << ink.width() << "x" << ink.height();
        // Touching the box's leading edges, so a shift by a few dots shows.
        const bool upright = c.ink.width() < c.ink.height() || c.ink.height() == 2;
        if (upright) {
            EXPECT_LE(ink.left() - c.ink.left(), 2) << c.bytes.toStdString();
        } else {
            EXPECT_LE(ink.top() - c.ink.top(), 2) << c.bytes.toStdString();
        }
    }
}

TEST(PageMode, PrintsOnlyWhenAskedAndWhatWasNotCancelled) {
    struct Case {
        const char* bytes;
        QStringList ops;
    };
    const Case cases[] = {
        // Nothing reaches the paper before FF; then standard mode again.
        {"1B 4C 41 0A 42 0A", {}},
        {"1B 4C 41 0A 42 0A 0C 43 0A",
         {"page 0,0 576x2400 direction 0, 2 placed", "line C align 0 w1 h1"}},
        // ESC FF prints and keeps the page for more.
        {"1B 4C 41 0A 1B 0C 42 0C",
         {"page 0,0 576x2400 direction 0, 1 placed", "page 0,0 576x2400 direction 0, 2 placed"}},
        // CAN empties it, the line in progress too.
        {"1B 4C 41 0A 42 18 43 0C", {"page 0,0 576x2400 direction 0, 1 placed"}},
        // ESC S leaves page mode without printing; ESC @ too.
        {"1B 4C 41 0A 42 1B 53 44 0A", {"line D align 0 w1 h1"}},
        {"1B 4C 41 0A 42 1B 40 44 0A", {"line D align 0 w1 h1"}},
        // A cut does not cut through a page.
        {"1B 4C 41 1D 56 00 0C", {"page 0,0 576x2400 direction 0, 1 placed"}},
        // Outside page mode the page commands do nothing.
        {"1D 24 32 00 1B 0C 18 41 0A", {"line A align 0 w1 h1"}},
        // The area is kept on the paper.
        {"1B 57 00 02 00 00 00 04 FF FF 1B 4C 41 0C", {"page 512,0 64x2400 direction 0, 1 placed"}},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.interpreter.feed(Hex(c.bytes));
        EXPECT_EQ(rig.sink.ops, c.ops) << c.bytes;
    }
}

TEST(PageMode, WhatWasPlacedKeepsItsDirectionWhenTheDirectionChanges) {
    const QImage page =
        PrintOnPaper(Hex((QByteArray(kArea) + "48 1B 54 02 48 0C").constData())).receipt;
    ASSERT_FALSE(page.isNull());
    const QRect first = InkBox(page, 0, 40);
    const QRect second = InkBox(page, 60);
    EXPECT_TRUE(QRect(100, 10, 12, 24).contains(first)) << first.x() << "," << first.y();
    EXPECT_TRUE(QRect(288, 86, 12, 24).contains(second)) << second.x() << "," << second.y();
}

// Pictures placed over each other again and again keep to a bound, as lines do.
TEST(PageMode, APageHoldsABoundedAmountOfPictures) {
    Rig rig;
    rig.interpreter.feed(Hex("1B 4C"));
    Bytes picture = Hex("1D 24 00 00 1D 76 30 00 48 00 60 09");  // 576 x 2400 dots
    picture.resize(picture.size() + 72 * 2400, 0x81);
    for (int i = 0; i < 60; ++i) {
        rig.interpreter.feed(picture);
    }
    rig.interpreter.feed(Hex("0C"));
    const qsizetype each = 72 * 2400;
    EXPECT_EQ(rig.sink.ops, QStringList{QStringLiteral("page 0,0 576x2400 direction 0, %1 placed")
                                            .arg(kMaxPagePictureBytes / each)});
}

TEST(PageMode, ThePageTextGoesIntoTheTranscriptAndTheDefaultPageEndsAtItsInk) {
    const Printed printed = PrintOnPaper(Hex("1B 4C 41 0A 1D 24 64 00 42 0C"));
    EXPECT_EQ(printed.transcript, QStringLiteral("A\nB\n"));
    EXPECT_EQ(printed.receipt.height(), InkBox(printed.receipt).bottom() + 1);
    EXPECT_GE(InkBox(printed.receipt).bottom(), 100);
}

}  // namespace
