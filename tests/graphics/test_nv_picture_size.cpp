// Pictures too large for the logo: a header claiming more pixels than the program converts, or a
// side the NV definition cannot describe, is refused before any pixel memory is taken and gives
// the empty definition; the largest describable side still converts.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "graphics/nv_image.h"
#include "tests/support/hex_text.h"

namespace {

// A 1-bit bitmap header claiming width x height, followed by only `dataBytes` zero bytes of
// pixel data (the reader fills what is missing).
QByteArray MonoBmpHeader(std::int32_t width, std::int32_t height, int dataBytes) {
    QByteArray bytes(62, '\0');
    const auto put32 = [&](int at, std::uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); };
    const auto put16 = [&](int at, std::uint16_t v) { std::memcpy(bytes.data() + at, &v, 2); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 62 + static_cast<std::uint32_t>(dataBytes));
    put32(10, 62);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    put16(26, 1);
    put16(28, 1);
    put32(46, 2);
    put32(58, 0x00FFFFFF);  // palette: black, white
    bytes.append(QByteArray(dataBytes, '\0'));
    return bytes;
}

TEST(NvPictureSize, OversizedHeadersAreRefused) {
    struct Case {
        const char* what;
        std::int32_t width;
        std::int32_t height;
    };
    const Case cases[] = {
        {"a gigapixel 1-bit picture (within the image reader's own limit)", 32000, 32000},
        {"taller than the definition's 16-bit row count", 1, kMaxNvPictureSide + 8},
        {"wider than the definition's 16-bit column count", kMaxNvPictureSide + 8, 1},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QByteArray file = MonoBmpHeader(c.width, c.height, 64);
        EXPECT_TRUE(DecodePicture(file, "BMP").isNull()) << c.what;
        EXPECT_TRUE(DecodePicture(file, nullptr).isNull()) << c.what;
        const QString path = dir.filePath(QStringLiteral("big.bmp"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(file);
        out.close();
        EXPECT_TRUE(DecodeLogoFile(path).isNull()) << c.what;
        EXPECT_TRUE(DecodeBitmapFile(path).isNull()) << c.what;
        EXPECT_EQ(HexText(NvBitImageCommand(DecodeLogoFile(path))), "1C 71 01 00 00 00 00 00 00 00")
            << c.what;
    }
    // Under the bound the same kind of file decodes, given all its rows (16 bytes each).
    EXPECT_EQ(DecodePicture(MonoBmpHeader(100, 50, 16 * 50), "BMP").size(), QSize(100, 50));
}

TEST(NvPictureSize, DefinitionSidesStayWithinTheirSixteenBits) {
    // The tallest describable picture: 65535 bytes of 8 rows.
    QImage tallest(8, kMaxNvPictureSide, QImage::Format_Mono);
    tallest.fill(1);
    const Bytes command = NvBitImageCommand(tallest);
    EXPECT_EQ(HexText(Bytes(command.begin(), command.begin() + 7)), "1C 71 01 01 00 FF FF");
    EXPECT_EQ(command.size(), 10u + 8u * 0xFFFF);
    // One row more would wrap the count to a small number and make the printer read the rest
    // of the data as commands: such a picture gives the empty definition instead.
    const QImage taller(8, kMaxNvPictureSide + 1, QImage::Format_Mono);
    EXPECT_EQ(HexText(NvBitImageCommand(taller)), "1C 71 01 00 00 00 00 00 00 00");
    const QImage wider(kMaxNvPictureSide + 1, 8, QImage::Format_Mono);
    EXPECT_EQ(HexText(NvBitImageCommand(wider)), "1C 71 01 00 00 00 00 00 00 00");
}

}  // namespace
