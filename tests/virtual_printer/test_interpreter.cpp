// The virtual printer's interpreter: bytes in, paper operations, events and replies out.
#include <gtest/gtest.h>

#include <random>

#include "app/quick_actions.h"
#include "core/ansi_text.h"
#include "core/hex_bytes.h"
#include "tests/virtual_printer/interpreter_rig.h"
#include "tools/virtual-printer/escpos_interpreter.h"

namespace {

QStringList Commands(const std::vector<PrinterEvent>& events) {
    QStringList names;
    for (const PrinterEvent& event : events) {
        names << event.command;
    }
    return names;
}

TEST(Interpreter, PrintsTextWithItsModesAndCuts) {
    struct Case {
        const char* bytes;
        QStringList ops;
    };
    const Case cases[] = {
        {"41 42 0A", {"line AB align 0 w1 h1"}},
        {"1B 61 01 1B 45 01 41 0A", {"line A align 1 w1 h1 bold"}},
        {"1D 21 11 41 0A 1B 40 42 0A", {"line A align 0 w2 h2", "line B align 0 w1 h1"}},
        {"1B 21 30 41 0A", {"line A align 0 w2 h2"}},
        {"0A", {"feed 30"}},
        // ESC J feeds n dots in all, the line's own height among them; after a picture with
        // no line to print, only n.
        {"41 1B 4A 50", {"line A align 0 w1 h1", "feed 56"}},
        {"1D 76 30 00 01 00 02 00 FF FF 1B 4A 18", {"image 8x2", "feed 24"}},
        {"1B 2A 21 01 00 FF FF FF 1B 4A 18 1B 2A 21 01 00 FF FF FF 1B 4A 20",
         {"image 1x24", "image 1x24", "feed 8"}},
        {"41 1D 56 42 00", {"line A align 0 w1 h1", "partial cut"}},
        {"1D 56 00", {"full cut"}},
        {"1D 56 41 10", {"feed 16", "full cut"}},
        // GBK in Chinese mode (the power-on mode), one character per two bytes.
        {"C4 E3 BA C3 0A", {"line 你好 align 0 w1 h1"}},
        // Outside Chinese mode the same bytes are code page characters.
        {"1C 2E 1B 74 10 E9 0A", {"line é align 0 w1 h1"}},
        // Bit image bands: the line feed after a band counts the band's height, so bands
        // printed with the line spacing set to their height join without a gap.
        {"1B 33 18 1B 2A 21 01 00 FF FF FF 0A 1B 2A 21 01 00 FF FF FF 0A",
         {"image 1x24", "image 1x24"}},
        {"1B 2A 21 01 00 FF FF FF 0A", {"image 1x24", "feed 6"}},
        {"1B 2A 00 01 00 FF 0A 0A", {"image 2x24", "feed 6", "feed 30"}},
        // Pictures of no size print nothing: a bit image of no columns, an NV image defined
        // with no width.
        {"1B 2A 21 00 00 0A", {"feed 30"}},
        {"1C 71 01 00 00 01 00 1C 70 01 30 0A", {"feed 30"}},
        // Raster graphics stored in the print buffer, then printed (at double size the second
        // time), as some clients send every picture and QR code.
        {"1D 28 4C 0B 00 30 70 30 01 01 31 08 00 01 00 FF 1D 28 4C 02 00 30 32", {"image 8x1"}},
        {"1D 38 4C 0B 00 00 00 30 70 30 02 02 31 08 00 01 00 FF 1D 28 4C 02 00 30 32",
         {"image 16x2"}},
        // Print positions: columns laid out by position keep their gap; a move backwards or
        // off the paper is ignored.
        {"41 1B 24 30 00 42 1B 5C 18 00 43 0A", {"line A B C align 0 w1 h1"}},
        {"41 42 1B 24 0C 00 43 1B 24 FF 7F 0A", {"line ABC align 0 w1 h1"}},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.interpreter.feed(Hex(c.bytes));
        EXPECT_EQ(rig.sink.ops, c.ops) << c.bytes;
    }
}

TEST(Interpreter, ALongLineWrapsAtThePaperWidth) {
    Rig rig;
    rig.memory.paperDots = 384;  // 32 half-width characters
    rig.interpreter.feed(Bytes(40, 'x'));
    rig.interpreter.feed(Hex("0A"));
    ASSERT_EQ(rig.sink.ops.size(), 2);
    EXPECT_EQ(rig.sink.ops[0], QStringLiteral("line %1 align 0 w1 h1").arg(QString(32, 'x')));
    EXPECT_EQ(rig.sink.ops[1], QStringLiteral("line %1 align 0 w1 h1").arg(QString(8, 'x')));
}

TEST(Interpreter, CommandsSplitAcrossReadsGiveTheSameResult) {
    Bytes stream = Hex("1B 40 1B 61 01 1D 21 11");
    const Bytes text = ToAnsiBytes(QStringLiteral("收据 Receipt"));
    stream.insert(stream.end(), text.begin(), text.end());
    const Bytes tail =
        Hex("0A 1D 28 6B 30 67 05 1D 28 6B 30 69 49 1D 28 6B 30 80 04 00 41 42 43 "
            "00 1D 28 6B 30 81 1D 6B 49 05 7B 42 31 32 33 1D 56 42 00");
    stream.insert(stream.end(), tail.begin(), tail.end());
    Rig whole;
    whole.interpreter.feed(stream);
    Rig pieces;
    for (const std::uint8_t byte : stream) {
        pieces.interpreter.feed(&byte, 1);
    }
    EXPECT_EQ(pieces.sink.ops, whole.sink.ops);
    EXPECT_EQ(Commands(pieces.interpreter.takeEvents()), Commands(whole.interpreter.takeEvents()));
    EXPECT_EQ(pieces.interpreter.pendingBytes(), 0u);
    EXPECT_EQ(whole.sink.ops, (QStringList{"line 收据 Receipt align 1 w2 h2", "qr 5 M ABC",
                                           "barcode 73 {B123", "partial cut"}));
}

TEST(Interpreter, StatusRequestsAreAnsweredFromTheCurrentConditions) {
    Rig rig;
    rig.interpreter.feed(Hex("1B 76 00"));
    EXPECT_EQ(rig.interpreter.takeReply(), Hex("10 00 00 00"));
    rig.conditions.paperOut = true;
    rig.conditions.drawerOpen = true;
    rig.conditions.error = PrinterError::Fatal;
    rig.interpreter.feed(Hex("1B 76 00 10 04 01 10 04 04 10 04 07"));
    // DLE EOT 7 names no status: no answer.
    EXPECT_EQ(rig.interpreter.takeReply(), Hex("14 20 0C 00 1E 72"));
}

// GS r answers in its own layouts (no fixed bits), GS I with numbers or "_" texts.
TEST(Interpreter, GsRAndGsIAnswerInTheirOwnLayouts) {
    Rig rig;
    rig.interpreter.feed(Hex("1D 72 01 1D 72 02 1D 72 31"));
    EXPECT_EQ(rig.interpreter.takeReply(), Hex("00 00 00"));
    rig.conditions.nearEnd = true;
    rig.conditions.paperOut = true;
    rig.conditions.drawerOpen = true;
    rig.interpreter.feed(Hex("1D 72 01 1D 72 32 1D 72 05 10 04 04"));
    EXPECT_EQ(rig.interpreter.takeReply(), Hex("0F 01 7E"));
    rig.interpreter.feed(Hex("1D 49 01 1D 49 32 1D 49 41 1D 49 07"));
    EXPECT_EQ(rig.interpreter.takeReply(), Hex("80 02 5F 31 2E 30 30 00"));
}

TEST(Interpreter, UnknownBytesAreReportedAndSkipped) {
    Rig rig;
    rig.interpreter.feed(Hex("1B FE 41 07 42 0A"));
    EXPECT_EQ(rig.sink.ops, QStringList{"line AB align 0 w1 h1"});
    const auto events = rig.interpreter.takeEvents();
    ASSERT_EQ(Commands(events), (QStringList{"unknown", "unknown", "text"}));
    EXPECT_EQ(events[0].raw, Hex("1B FE"));
    EXPECT_EQ(events[1].raw, Hex("07"));
}

TEST(Interpreter, OversizedImagesAreSkippedWithoutHoldingTheirData) {
    Rig rig;
    // GS v 0 of 255 x 65535 bytes: more than one command may hold.
    rig.interpreter.feed(Hex("1D 76 30 00 FF 00 FF FF"));
    rig.interpreter.feed(Bytes(100000, 0xFF));
    EXPECT_EQ(rig.interpreter.pendingBytes(), 0u);
    EXPECT_TRUE(rig.sink.ops.isEmpty());
}

TEST(Interpreter, NvImagesAreDefinedThenPrintedInFourSizes) {
    Rig rig;
    // One image 8 x 16 dots: top row of each column set.
    Bytes define = Hex("1C 71 01 01 00 02 00");
    for (int column = 0; column < 8; ++column) {
        define.insert(define.end(), {0x80, 0x00});
    }
    rig.interpreter.feed(define);
    rig.interpreter.feed(Hex("1C 70 01 30 1C 70 01 31 1C 70 01 32 1C 70 01 33 1C 70 02 30"));
    EXPECT_EQ(rig.sink.ops,
              (QStringList{"image 8x16", "image 16x16", "image 8x32", "image 16x32"}));
    const QImage& image = rig.memory.nvImages.at(1);
    EXPECT_EQ(image.pixelIndex(3, 0), 1);
    EXPECT_EQ(image.pixelIndex(3, 1), 0);
}

TEST(Interpreter, TarnwicksOwnSendsLeaveNothingUnknown) {
    Rig rig;
    rig.interpreter.feed(CutPaperBytes());
    rig.interpreter.feed(CashDrawerBytes());
    const auto events = rig.interpreter.takeEvents();
    EXPECT_EQ(Commands(events), (QStringList{"GS V", "ESC p"}));
    EXPECT_EQ(events[1].meaning,
              QStringLiteral("cash drawer pulse on pin 2: 60 ms on, 510 ms off"));
}

// Random input never crashes the interpreter nor leaves it holding more than one command.
TEST(Interpreter, RandomBytesAreHandledWithinBounds) {
    std::mt19937 random(13);
    Rig rig;
    for (int round = 0; round < 200; ++round) {
        Bytes chunk(random() % 4096);
        for (auto& byte : chunk) {
            // Mostly command bytes, so that commands of every kind start.
            const unsigned pick = random() % 8;
            byte = pick == 0 ? 0x1B : pick == 1 ? 0x1D : pick == 2 ? 0x1C : random() & 0xFF;
        }
        rig.interpreter.feed(chunk);
        rig.interpreter.takeEvents();
        rig.interpreter.takeReply();
        ASSERT_LE(rig.interpreter.pendingBytes(), kMaxCommandBytes);
    }
}

}  // namespace
