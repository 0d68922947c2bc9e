// Code pages of ESC t as the transcript shows them, box-drawing characters joined on paper, the
// power-on Chinese mode (--kanji), and the 76 mm impact model: its width, its dot pitch for bit
// images and its second colour.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QProcess>

#include "core/hex_bytes.h"
#include "tests/virtual_printer/printed_receipt.h"
#include "tests/virtual_printer/virtual_printer_run.h"
#include "tools/virtual-printer/options.h"
#include "tools/virtual-printer/receipt_png.h"

namespace {

Bytes FromHex(const char* text) {
    Bytes bytes;
    HexToBytes(QByteArray(text), bytes);
    return bytes;
}

TEST(CodePages, EscTSelectsThePageWithoutFsDot) {
    // The printer starts in Chinese mode and none of these sends FS . first: the page's letters
    // must come out, not GBK.
    struct Case {
        const char* bytes;  // after ESC t
        const char* expected;
    };
    const Case cases[] = {
        {"00 82 9C C9 CD BB", "é£╔═╗"},
        {"01 B1 B2 B3 95 96 98 9F", "ｱｲｳ─│┌╯"},  // katakana and its line graphics
        {"02 D5 9B", "ıø"},
        {"03 84", "ã"},
        {"04 84", "Â"},
        {"05 9B 9D", "øØ"},
        {"10 43 61 66 E9 20 63 72 E8 6D 65 20 80", "Café crème €"},
        {"11 8F E0", "Пр"},
        {"12 A5", "ą"},
        {"13 D5", "€"},
        {"14 A1", "ก"},
        {"15 A1", "ก"},
        {"2D 9A", "š"},
        {"2E C0", "А"},
        {"2F E1", "α"},
        {"30 F0", "ğ"},
        {"31 F9", "ש"},
        {"32 C7", "ا"},
        {"33 E0", "ą"},
        {"34 D2", "\u0309"},
        // FS & after ESC t returns to GBK.
        {"10 1C 26 C4 E3", "你"},
    };
    for (const Case& c : cases) {
        Bytes bytes = FromHex("1B 74");
        const Bytes rest = FromHex(c.bytes);
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        bytes.push_back(0x0A);
        EXPECT_EQ(PrintReceipt(bytes).transcript, QString::fromUtf8(c.expected) + '\n') << c.bytes;
    }
}

TEST(CodePages, KanjiOffStartsOutsideChineseModeAndAResetKeepsIt) {
    // E9 in PC437 is Θ; C4 E3 in GBK is 你.
    EXPECT_EQ(PrintReceipt(FromHex("C4 E3 0A")).transcript, QStringLiteral("你\n"));
    EXPECT_EQ(PrintReceipt(FromHex("C4 E3 0A 1B 40 E9 0A"), 576, false).transcript,
              QStringLiteral("─π\nΘ\n"));

    QString error;
    const auto off = ParseOptions({"--kanji", "off"}, &error);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->startsInChinese);
    EXPECT_TRUE(ParseOptions({}, &error)->startsInChinese);
    EXPECT_FALSE(ParseOptions({"--kanji", "maybe"}, &error));
}

bool Dark(const QImage& picture, int x, int y) {
    return qGray(picture.pixel(x, y)) < 128;
}

// Whether every dot from (x0, y0) to (x1, y1) along a row or a column is inked.
bool Joined(const QImage& picture, int x0, int y0, int x1, int y1) {
    for (int x = x0, y = y0; x <= x1 && y <= y1; x += x0 < x1, y += y0 < y1) {
        if (!Dark(picture, x, y)) {
            return false;
        }
        if (x0 == x1 && y0 == y1) {
            break;
        }
    }
    return true;
}

TEST(BoxDrawing, ATableOfBoxCharactersComesOutJoined) {
    // Rows one cell high (ESC 3 24) as table printers set them; cells 12 x 24 dots, so a line
    // through the middle of the cells is at x = 6 + 12 k and y = 12 + 24 k.
    struct Case {
        const char* what;
        const char* bytes;
        int across;  // rows of the horizontal lines (x from the first cell's middle to the last)
        int down;    // column of the vertical lines (y from the first row's middle to the last)
    };
    const Case cases[] = {
        // Double lines in PC437: two strokes, the outer at 3 dots from the middle.
        {"PC437 double", "1B 33 18 1B 74 00 C9 CD CB CD BB 0A BA 20 BA 20 BA 0A C8 CD CA CD BC 0A",
         9, 3},
        // Light lines of the katakana page, as receiptline sends its tables.
        {"katakana light",
         "1B 33 18 1B 74 01 98 95 91 95 99 0A 96 20 96 20 96 0A 9A 95 90 95 9B 0A", 11, 5},
    };
    for (const Case& c : cases) {
        const QImage picture = PrintReceipt(FromHex(c.bytes)).picture;
        ASSERT_FALSE(picture.isNull()) << c.what;
        for (const int y : {c.across, c.across + 48}) {  // top and bottom lines
            EXPECT_TRUE(Joined(picture, 6, y, 54, y)) << c.what << " row " << y;
        }
        for (const int x : {c.down, c.down + 24, c.down + 48}) {  // left, middle, right lines
            EXPECT_TRUE(Joined(picture, x, 12, x, 60)) << c.what << " column " << x;
        }
        // Inside the boxes stays blank.
        EXPECT_FALSE(Dark(picture, 12, 36)) << c.what;
    }
}

// ESC * m with every dot of `columns` columns black.
Bytes BitImage(std::uint8_t m, int columns) {
    Bytes bytes{0x1B, 0x2A, m, static_cast<std::uint8_t>(columns & 0xFF),
                static_cast<std::uint8_t>(columns >> 8)};
    bytes.insert(bytes.end(), static_cast<std::size_t>(columns) * (m >= 32 ? 3 : 1), 0xFF);
    return bytes;
}

QRect InkBox(const QImage& picture) {
    QRect box;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (Dark(picture, x, y)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST(ImpactModel, BitImagesAtItsOwnDotPitch) {
    // The 76 mm impact printer: 63.5 mm of print (508 dots at 8 a millimetre), 80 columns an
    // inch in single density and 160 in double, its pins 1/72 inch apart. The thermal printer:
    // 0.25 mm and 0.125 mm columns, 8-dot images three dots tall.
    struct Case {
        int paperDots;
        std::uint8_t m;
        int columns;
        QSize ink;
    };
    const Case cases[] = {
        {508, 0, 200, {508, 23}}, {508, 1, 400, {508, 23}}, {508, 1, 100, {127, 23}},
        {576, 0, 200, {400, 24}}, {576, 1, 200, {200, 24}}, {576, 33, 100, {100, 24}},
    };
    for (const Case& c : cases) {
        const QImage picture = PrintReceipt(BitImage(c.m, c.columns), c.paperDots).picture;
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.width(), c.paperDots);
        EXPECT_EQ(InkBox(picture).size(), c.ink) << c.paperDots << " m " << int(c.m);
    }
}

int RedDots(const QImage& picture, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb rgb = picture.pixel(x, y);
            count += qRed(rgb) > 150 && qGreen(rgb) < 80 && qBlue(rgb) < 80;
        }
    }
    return count;
}

TEST(ImpactModel, TheSecondColourPrintsRedAndThePngKeepsIt) {
    // "RED" in red, then "BLACK" in black on the next line; a bit image in red.
    const Bytes bytes = FromHex(
        "1B 72 01 52 45 44 0A 1B 72 00 42 4C 41 43 4B 0A 1B 72 31 "
        "1B 2A 00 04 00 FF FF FF FF 0A");
    const QImage picture = PrintReceipt(bytes, 508).picture;
    ASSERT_FALSE(picture.isNull());
    const QRect firstLine(0, 0, 36, 30), secondLine(0, 30, 60, 30), image(0, 60, 12, 23);
    EXPECT_GT(RedDots(picture, firstLine), 30);
    EXPECT_EQ(RedDots(picture, secondLine), 0);
    EXPECT_GT(InkBox(picture.copy(secondLine)).width(), 40);  // black letters there
    EXPECT_GT(RedDots(picture, image), 100);

    QBuffer png;
    png.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteReceiptPng(picture, &png));
    const QImage saved = QImage::fromData(png.data(), "PNG");
    EXPECT_EQ(RedDots(saved, firstLine), RedDots(picture, firstLine));

    // A thermal model has no second colour: the same bytes print black.
    const QImage thermal = PrintReceipt(bytes, 576).picture;
    EXPECT_EQ(RedDots(thermal, QRect(QPoint(0, 0), thermal.size())), 0);
    EXPECT_GT(InkBox(thermal.copy(firstLine)).width(), 20);
}

TEST(ImpactModel, RenderCommandTakesModel76) {
    QTemporaryDir dir;
    const QString file = dir.filePath("receipt.bin");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(
        "\x1br\x01"
        "RED\n\x1d"
        "V\x00",
        10);
    out.close();
    QProcess render;
    render.start(BinPath("tarnwick-virtual-printer"),
                 {"render", file, "--out", dir.filePath("out"), "--model", "76"});
    ASSERT_TRUE(render.waitForFinished(30000));
    EXPECT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage receipt(dir.filePath("out/receipt-0001.png"));
    ASSERT_FALSE(receipt.isNull());
    EXPECT_EQ(receipt.width(), 508);
    EXPECT_GT(RedDots(receipt, QRect(0, 0, 36, 30)), 30);

    QProcess refused;
    refused.start(BinPath("tarnwick-virtual-printer"),
                  {"render", file, "--out", dir.filePath("out"), "--model", "77"});
    ASSERT_TRUE(refused.waitForFinished(30000));
    EXPECT_EQ(refused.exitCode(), 2);
}

}  // namespace
