#include "graphics/bitmap_completeness.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

void PutU32(QByteArray& bytes, int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = char(value >> (8 * i));
    }
}

// An uncompressed bitmap with a 40-byte header and `pixelBytes` bytes of pixel data.
QByteArray Bitmap(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel,
                  int pixelBytes) {
    QByteArray bytes(54 + pixelBytes, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, 10, 54);
    PutU32(bytes, 14, 40);
    PutU32(bytes, 18, std::uint32_t(width));
    PutU32(bytes, 22, std::uint32_t(height));
    bytes[26] = 1;
    bytes[28] = char(bitsPerPixel & 0xFF);
    bytes[29] = char(bitsPerPixel >> 8);
    return bytes;
}

// The sizes a header may claim, up to the largest: the rows they need are compared with what is
// there without overflowing (the sanitizer build stops on an overflow).
TEST(BitmapIsCutShort, ComparesRowsWithTheDataForAnyHeader) {
    struct Case {
        std::int32_t width, height;
        std::uint16_t bitsPerPixel;
        int pixelBytes;
        bool cutShort;
    } const cases[] = {
        {2, 2, 24, 16, false},  // rows of 8 bytes (6 padded to a multiple of 4)
        {2, 2, 24, 15, true},   // one byte short
        {2, -2, 24, 15, true},  // top-down, the same
        {0x7FFFFFFF, 0x7FFFFFFF, 0xFFFF, 64, true},
        {0x7FFFFFFF, -0x7FFFFFFF - 1, 32, 64, true},
        {1, 0x7FFFFFFF, 1, 64, true},
        {0x7FFFFFFF, 1, 0, 4, false},  // no bits per pixel: no rows to miss
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BitmapIsCutShort(Bitmap(c.width, c.height, c.bitsPerPixel, c.pixelBytes)),
                  c.cutShort)
            << c.width << " x " << c.height << " x " << c.bitsPerPixel << ", " << c.pixelBytes;
    }
}

}  // namespace
