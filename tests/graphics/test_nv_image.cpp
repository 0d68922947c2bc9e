// The NV bit image of a picture: header, rounding, column order and bit order, the pixel test,
// the edge cases of the layout, and bitmap files of every depth giving the same bytes.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "graphics/nv_image.h"
#include "tests/graphics/bmp_writer.h"
#include "tests/support/hex_text.h"

namespace {

QImage Filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QString Hex(const Bytes& bytes, std::size_t from, std::size_t count) {
    return HexText(
        Bytes(bytes.begin() + std::ptrdiff_t(from), bytes.begin() + std::ptrdiff_t(from + count)));
}

// The definition written out pixel by pixel, the slow and obvious way, as the reference.
Bytes Reference(int width, int height, const std::function<bool(int, int)>& dark) {
    const int wr = (width + 7) / 8 * 8;
    const int hr = (height + 7) / 8 * 8;
    Bytes bytes{0x1C,
                0x71,
                0x01,
                std::uint8_t(wr / 8),
                std::uint8_t(wr >> 11),
                std::uint8_t(hr / 8),
                std::uint8_t(hr >> 11)};
    for (int x = 0; x < wr; ++x) {
        for (int y0 = 0; y0 < hr; y0 += 8) {
            std::uint8_t byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int y = y0 + bit;
                if (x < width && y < height && dark(x, y)) {
                    byte |= std::uint8_t(0x80 >> bit);
                }
            }
            bytes.push_back(byte);
        }
    }
    bytes.insert(bytes.end(), {0, 0, 0});
    return bytes;
}

TEST(NvImage, LayoutEdgeCases) {
    struct Case {
        int width, height;
        QRgb colour;
        const char* header;
        std::size_t total;
    };
    const Case cases[] = {
        {100, 50, qRgb(0, 0, 0), "1C 71 01 0D 00 07 00", 738},
        {384, 240, qRgb(0, 0, 0), "1C 71 01 30 00 1E 00", 11530},
        {8, 8, qRgb(0, 0, 0), "1C 71 01 01 00 01 00", 18},
        {2048, 1, qRgb(255, 255, 255), "1C 71 01 00 01 01 00", 7 + 2048 + 3},
        {1, 1, qRgb(0, 0, 0), "1C 71 01 01 00 01 00", 18},
        {0, 0, 0, "1C 71 01 00 00 00 00", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const QImage image = c.width ? Filled(c.width, c.height, c.colour) : QImage();
        const Bytes bytes = NvBitImageCommand(image);
        ASSERT_EQ(bytes.size(), c.total);
        EXPECT_EQ(Hex(bytes, 0, 7), QLatin1String(c.header));
        EXPECT_EQ(Hex(bytes, bytes.size() - 3, 3), QLatin1String("00 00 00"));
    }
}

TEST(NvImage, PaddingColumnsAndRowsStayBlank) {
    // 100 x 50 black: 100 columns of six 0xFF and a last byte with the rows 48 and 49, then
    // four blank padding columns.
    const Bytes bytes = NvBitImageCommand(Filled(100, 50, qRgb(0, 0, 0)));
    EXPECT_EQ(Hex(bytes, 7, 7), QLatin1String("FF FF FF FF FF FF C0"));
    EXPECT_EQ(Hex(bytes, 7 + 99 * 7, 7), QLatin1String("FF FF FF FF FF FF C0"));
    EXPECT_EQ(Bytes(bytes.begin() + 7 + 100 * 7, bytes.end()), Bytes(28 + 3, 0));
    // 8 x 8 black: eight full bytes; 1 x 1: one dot at the top of the first byte.
    EXPECT_EQ(HexText(NvBitImageCommand(Filled(8, 8, qRgb(0, 0, 0)))),
              "1C 71 01 01 00 01 00 FF FF FF FF FF FF FF FF 00 00 00");
    EXPECT_EQ(HexText(NvBitImageCommand(Filled(1, 1, qRgb(0, 0, 0)))),
              "1C 71 01 01 00 01 00 80 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(HexText(NvBitImageCommand(Filled(1, 1, qRgb(255, 255, 255)))),
              "1C 71 01 01 00 01 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(NvImage, PixelTestOnBlueGreenRed) {
    struct Case {
        QRgb colour;
        bool prints;
    };
    const Case cases[] = {
        {qRgb(0xFF, 0x11, 0x7A), true},   // 0x7A11FF
        {qRgb(0x00, 0x12, 0x7A), false},  // 0x7A1200
        {qRgb(0, 0, 0), true},           {qRgb(255, 255, 255), false},
        {qRgb(255, 0, 0), true},      // pure red
        {qRgb(0, 0, 255), false},     // pure blue
        {qRgb(255, 255, 121), true},  // blue 121 prints whatever red and green are
        {qRgb(0, 0, 123), false},     // blue 123 never prints
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour);
        EXPECT_EQ(NvPixelPrints(qRed(c.colour), qGreen(c.colour), qBlue(c.colour)), c.prints);
        const Bytes bytes = NvBitImageCommand(Filled(1, 1, c.colour));
        EXPECT_EQ(bytes[7], c.prints ? 0x80 : 0x00);
    }
}

TEST(NvImage, ColumnsLeftToRightBitSevenTopmost) {
    // Single dots in a 12 x 20 picture: each sets one bit of one byte.
    const std::pair<int, int> dots[] = {{0, 0}, {1, 0}, {0, 9}, {10, 13}, {11, 19}, {5, 7}};
    for (const auto& [x, y] : dots) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        QImage image = Filled(12, 20, qRgb(255, 255, 255));
        image.setPixel(x, y, qRgb(0, 0, 0));
        const Bytes bytes = NvBitImageCommand(image);
        ASSERT_EQ(bytes.size(), 7u + 16 * 3 + 3);
        Bytes expected(bytes.size() - 7 - 3, 0);
        expected[std::size_t(x) * 3 + std::size_t(y) / 8] = std::uint8_t(0x80 >> (y % 8));
        EXPECT_EQ(Bytes(bytes.begin() + 7, bytes.end() - 3), expected);
    }
}

TEST(NvImage, IndexedAndAlphaPicturesJudgedByTheirColours) {
    // An 8-bit picture whose palette has an index without a colour: that pixel does not print.
    QImage indexed(3, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    indexed.scanLine(0)[2] = 7;
    EXPECT_EQ(Hex(NvBitImageCommand(indexed), 7, 3), QLatin1String("80 00 00"));
    // Premultiplied alpha: the plain colour decides, not the alpha.
    QImage alpha(2, 1, QImage::Format_ARGB32_Premultiplied);
    alpha.setPixelColor(0, 0, QColor(0, 0, 0, 128));
    alpha.setPixelColor(1, 0, QColor(255, 255, 255, 128));
    EXPECT_EQ(Hex(NvBitImageCommand(alpha), 7, 2), QLatin1String("80 00"));
}

// A picture with dots, a diagonal and a block, odd in both sizes.
bool Pattern(int x, int y) {
    return x == y || (x > 20 && y < 6) || (x * 7 + y * 3) % 11 == 0;
}

TEST(NvImage, BitmapsOfEveryDepthGiveTheSameBytes) {
    constexpr int kWidth = 29;
    constexpr int kHeight = 19;
    const Bytes expected = Reference(kWidth, kHeight, Pattern);
    QTemporaryDir dir;
    for (const BmpKind kind :
         {BmpKind::Bits1, BmpKind::Bits4, BmpKind::Bits8, BmpKind::Rle8, BmpKind::Bits16,
          BmpKind::Bits24, BmpKind::Bits32, BmpKind::TopDown24}) {
        SCOPED_TRACE(BmpKindName(kind).toStdString());
        const QString path = dir.filePath(BmpKindName(kind) + QStringLiteral(".bmp"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WriteBmp(kWidth, kHeight, Pattern, kind));
        file.close();
        const QImage image = DecodeLogoFile(path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(HexText(NvBitImageCommand(image)), HexText(expected));
        // The preview's reader takes every one of them too.
        EXPECT_EQ(DecodeBitmapFile(path).size(), QSize(kWidth, kHeight));
    }
}

TEST(NvImage, WhatCannotBeDecodedIsEmpty) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.bmp"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(Filled(4, 4, qRgb(0, 0, 0)).save(png));
    EXPECT_TRUE(DecodeLogoFile(text).isNull());
    EXPECT_TRUE(DecodeLogoFile(dir.filePath(QStringLiteral("missing.bmp"))).isNull());
    EXPECT_TRUE(DecodeLogoFile(dir.path()).isNull());
    EXPECT_EQ(HexText(NvBitImageCommand(DecodeLogoFile(text))), "1C 71 01 00 00 00 00 00 00 00");
    // The download reads other formats; the preview only bitmaps.
    EXPECT_EQ(DecodeLogoFile(png).size(), QSize(4, 4));
    EXPECT_TRUE(DecodeBitmapFile(png).isNull());
}

// A bitmap cut short in its pixel data (a copy that stopped half-way) decodes to nothing, as a
// file that cannot be read: the readers would take it as a whole picture with the missing rows
// left to chance. A run-length bitmap whose rows are all there but whose end mark is missing is
// whole.
TEST(NvImage, ABitmapCutShortInItsPixelDataIsNotDecoded) {
    QTemporaryDir dir;
    const auto decode = [&](const QByteArray& content, const QString& name) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        EXPECT_EQ(DecodeLogoFile(file.fileName()).isNull(),
                  DecodeBitmapFile(file.fileName()).isNull());
        return DecodeLogoFile(file.fileName());
    };
    for (const BmpKind kind :
         {BmpKind::Bits1, BmpKind::Bits4, BmpKind::Bits8, BmpKind::Rle8, BmpKind::Bits16,
          BmpKind::Bits24, BmpKind::Bits32, BmpKind::TopDown24}) {
        SCOPED_TRACE(BmpKindName(kind).toStdString());
        const QByteArray whole = WriteBmp(64, 48, Pattern, kind);
        const qsizetype pixelsAt = qFromLittleEndian<quint32>(whole.constData() + 10);
        // Half-way, in the last pixels (for run-length data: before the last row's final run,
        // its end of line and the end mark), at and before the pixel data.
        const qsizetype lastPixels = whole.size() - (kind == BmpKind::Rle8 ? 5 : 1);
        for (const qsizetype keep :
             {pixelsAt + (whole.size() - pixelsAt) / 2, lastPixels, pixelsAt, pixelsAt - 1}) {
            SCOPED_TRACE(keep);
            EXPECT_TRUE(decode(whole.left(keep), QStringLiteral("cut.bmp")).isNull());
            EXPECT_EQ(
                HexText(NvBitImageCommand(decode(whole.left(keep), QStringLiteral("cut.bmp")))),
                "1C 71 01 00 00 00 00 00 00 00");
        }
        if (kind == BmpKind::Rle8) {
            const QImage unmarked = decode(whole.chopped(2), QStringLiteral("unmarked.bmp"));
            EXPECT_EQ(HexText(NvBitImageCommand(unmarked)), HexText(Reference(64, 48, Pattern)));
        }
    }
}

}  // namespace
