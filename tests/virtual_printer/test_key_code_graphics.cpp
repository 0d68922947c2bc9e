// Graphics by key code through GS ( L / GS 8 L: NV graphics defined, listed, printed, deleted
// and kept across a restart; download graphics beside them; what the NV memory cannot hold is
// refused. Downloaded bit images (GS *, GS /).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "tests/virtual_printer/interpreter_rig.h"
#include "tools/virtual-printer/virtual_printer.h"

namespace {

// "AB": 8 x 2 dots, the first row all black, the second its ends only.
constexpr const char* kDefineAB = "1D 28 4C 0D 00 30 43 30 41 42 01 08 00 02 00 31 FF 81";

Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// GS 8 L defining graphics `kc` of width x height dots in rows, all black.
Bytes LargeDefinition(const char* kc, int width, int height) {
    const std::size_t data = static_cast<std::size_t>((width + 7) / 8) * height;
    const std::size_t length = 11 + data;
    Bytes bytes{0x1D, 0x38, 0x4C};
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    }
    bytes.insert(
        bytes.end(),
        {0x30, 0x43, 0x30, static_cast<std::uint8_t>(kc[0]), static_cast<std::uint8_t>(kc[1]), 0x01,
         static_cast<std::uint8_t>(width & 0xFF), static_cast<std::uint8_t>(width >> 8),
         static_cast<std::uint8_t>(height & 0xFF), static_cast<std::uint8_t>(height >> 8), 0x31});
    bytes.resize(bytes.size() + data, 0xFF);
    return bytes;
}

TEST(KeyCodeGraphics, DefinedListedPrintedAndDeleted) {
    struct Case {
        const char* bytes;
        QStringList ops;
        const char* reply;
    };
    const Case cases[] = {
        // Printed at its size and doubled.
        {"1D 28 4C 06 00 30 45 41 42 01 01 1D 28 4C 06 00 30 45 41 42 02 02",
         {"image 8x2", "image 16x4"},
         ""},
        // Listed; another key prints nothing.
        {"1D 28 4C 04 00 30 40 4B 43 1D 28 4C 06 00 30 45 41 43 01 01", {}, "37 70 41 41 42 00"},
        // Deleted one by one or all at once.
        {"1D 28 4C 04 00 30 42 41 42 1D 28 4C 04 00 30 40 4B 43", {}, "37 70 41 00"},
        {"1D 28 4C 05 00 30 41 43 4C 52 1D 28 4C 06 00 30 45 41 42 01 01", {}, ""},
        // Capacity, and the space left after AB's two rows of one byte.
        {"1D 28 4C 02 00 30 30 1D 28 4C 02 00 30 33",
         {},
         "37 30 33 39 33 32 31 36 00 37 31 33 39 33 32 31 34 00"},
        // Download graphics have keys of their own, and GS 8 L carries the same functions.
        {"1D 38 4C 0D 00 00 00 30 53 30 41 42 01 10 00 01 00 31 FF FF "
         "1D 28 4C 06 00 30 55 41 42 01 01 1D 28 4C 04 00 30 50 4B 43",
         {"image 16x1"},
         "37 72 41 41 42 00"},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.interpreter.feed(Hex(kDefineAB));
        rig.sink.ops.clear();
        rig.interpreter.feed(Hex(c.bytes));
        EXPECT_EQ(rig.sink.ops, c.ops) << c.bytes;
        EXPECT_EQ(rig.interpreter.takeReply(), Hex(c.reply)) << c.bytes;
    }
    // The picture itself, rows and columns.
    Rig rig;
    rig.interpreter.feed(Hex(kDefineAB));
    rig.interpreter.feed(Hex("1D 28 4C 0D 00 30 44 30 41 43 01 02 00 08 00 31 80 01"));
    const QImage& rows = rig.memory.nvGraphics.at('A' * 256 + 'B');
    EXPECT_EQ(rows.pixelIndex(3, 0), 1);
    EXPECT_EQ(rows.pixelIndex(3, 1), 0);
    EXPECT_EQ(rows.pixelIndex(7, 1), 1);
    const QImage& columns = rig.memory.nvGraphics.at('A' * 256 + 'C');
    ASSERT_EQ(columns.size(), QSize(2, 8));
    EXPECT_EQ(columns.pixelIndex(0, 0), 1);
    EXPECT_EQ(columns.pixelIndex(1, 7), 1);
    EXPECT_EQ(columns.pixelIndex(1, 0), 0);
}

TEST(KeyCodeGraphics, WhatTheNvMemoryCannotHoldIsRefused) {
    Rig rig;
    // Declaring more than the whole NV memory: refused at the header, its data skipped.
    const Bytes huge = LargeDefinition("AA", 4096, 800);
    rig.interpreter.feed(Bytes(huge.begin(), huge.begin() + 20));
    EXPECT_EQ(rig.interpreter.takeSkip(), huge.size() - 20);
    EXPECT_TRUE(rig.memory.nvGraphics.empty());
    // Two that fit one by one but not together: the second is not defined, the first stays.
    rig.interpreter.feed(LargeDefinition("BB", 4096, 400));
    rig.interpreter.feed(LargeDefinition("CC", 4096, 400));
    ASSERT_EQ(rig.memory.nvGraphics.size(), 1u);
    EXPECT_TRUE(rig.memory.nvGraphics.count('B' * 256 + 'B'));
    bool refused = false;
    for (const PrinterEvent& event : rig.interpreter.takeEvents()) {
        refused = refused || event.meaning.contains(QStringLiteral("not enough memory left"));
    }
    EXPECT_TRUE(refused);
    // Replacing the same key frees its old space first.
    rig.interpreter.feed(LargeDefinition("BB", 4096, 410));
    EXPECT_EQ(rig.memory.nvGraphics.at('B' * 256 + 'B').height(), 410);
}

TEST(KeyCodeGraphics, NvGraphicsSurviveARestartAndDownloadGraphicsDoNot) {
    QTemporaryDir folder;
    std::size_t skip = 0;
    {
        VirtualPrinter printer(QStringLiteral("127.0.0.1"), 576, folder.path());
        const Bytes define = Join(Hex(kDefineAB), Hex("1D 28 4C 0D 00 30 53 30 44 4C 01 08 00 "
                                                      "01 00 31 FF"));
        printer.receive(9100, false, define.data(), define.size(), skip);
    }
    EXPECT_TRUE(QFile::exists(folder.filePath("nv/graphic-4142.png")));
    VirtualPrinter printer(QStringLiteral("127.0.0.1"), 576, folder.path());
    const Bytes list = Hex("1D 28 4C 04 00 30 40 4B 43 1D 28 4C 04 00 30 50 4B 43");
    EXPECT_EQ(printer.receive(9100, false, list.data(), list.size(), skip),
              Hex("37 70 41 41 42 00 37 72 41 00"));
    const QImage& ab = printer.memory().nvGraphics.at('A' * 256 + 'B');
    EXPECT_EQ(ab.size(), QSize(8, 2));
    EXPECT_EQ(ab.pixelIndex(1, 1), 0);
    EXPECT_EQ(ab.pixelIndex(0, 1), 1);
    // Deleting them all leaves no file behind; the numbered NV images are another store.
    const Bytes clear = Hex("1D 28 4C 05 00 30 41 43 4C 52");
    printer.receive(9100, false, clear.data(), clear.size(), skip);
    EXPECT_FALSE(QFile::exists(folder.filePath("nv/graphic-4142.png")));
}

TEST(DownloadedBitImage, DefinedThenPrintedInItsFourSizesUntilAReset) {
    Rig rig;
    // 8 x 16 dots: x 1, y 2, columns of two bytes.
    Bytes define = Hex("1D 2A 01 02");
    for (int column = 0; column < 8; ++column) {
        define.insert(define.end(), {0x80, 0x01});
    }
    rig.interpreter.feed(define);
    rig.interpreter.feed(Hex("1D 2F 00 1D 2F 31 1D 2F 02 1D 2F 33 1D 2F 04 1B 40 1D 2F 00"));
    EXPECT_EQ(rig.sink.ops,
              (QStringList{"image 8x16", "image 16x16", "image 8x32", "image 16x32"}));
}

}  // namespace
