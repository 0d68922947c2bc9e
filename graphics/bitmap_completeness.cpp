#include "graphics/bitmap_completeness.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;

// Little-endian numbers, read a byte at a time (callers check the size first).
std::uint32_t U32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | std::uint8_t(bytes.at(at + i));
    }
    return value;
}
std::uint16_t U16(const QByteArray& bytes, qsizetype at) {
    return std::uint16_t(std::uint8_t(bytes.at(at)) | (std::uint8_t(bytes.at(at + 1)) << 8));
}

// Walks the runs: counts, end-of-line, delta and absolute escapes. Complete when the
// end-of-bitmap mark comes, or when the rows are all there without it.
bool RunsAreCutShort(const QByteArray& content, qsizetype at, std::int64_t width,
                     std::int64_t height, bool fourBit) {
    const auto byte = [&](qsizetype i) { return std::uint8_t(content[i]); };
    std::int64_t x = 0;
    std::int64_t y = 0;
    const qsizetype end = content.size();
    while (at + 2 <= end) {
        const std::uint8_t count = byte(at);
        const std::uint8_t value = byte(at + 1);
        at += 2;
        if (count > 0) {
            x += count;
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return false;
        } else if (value == 2) {
            if (at + 2 > end) {
                break;
            }
            x += byte(at);
            y += byte(at + 1);
            at += 2;
        } else {
            const qsizetype dataBytes = fourBit ? (value + 1) / 2 : value;
            const qsizetype padded = (dataBytes + 1) / 2 * 2;
            if (at + padded > end) {
                break;
            }
            at += padded;
            x += value;
        }
        if (y >= height) {
            return false;
        }
    }
    return !(y >= height || (y == height - 1 && x >= width));
}

}  // namespace

bool BitmapIsCutShort(const QByteArray& content) {
    if (content.size() < 26 || !content.startsWith("BM")) {
        return false;
    }
    const std::uint32_t pixelsAt = U32(content, 10);
    const std::uint32_t headerSize = U32(content, 14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {  // the old core header: 16-bit sizes, never compressed
        width = U16(content, 18);
        height = U16(content, 20);
        bitsPerPixel = U16(content, 24);
    } else if (headerSize >= 40 && content.size() >= 34) {
        width = std::int32_t(U32(content, 18));
        height = std::abs(std::int64_t(std::int32_t(U32(content, 22))));
        bitsPerPixel = U16(content, 28);
        compression = U32(content, 30);
    } else {
        return false;
    }
    if (width <= 0 || height <= 0 || pixelsAt >= std::uint64_t(content.size())) {
        return pixelsAt >= std::uint64_t(content.size()) && width > 0 && height > 0;
    }
    if (compression == kRle8 || compression == kRle4) {
        return RunsAreCutShort(content, pixelsAt, width, height, compression == kRle4);
    }
    // Width, depth and height each come from the header: their product can exceed 64 bits, so
    // the rows present are counted by division instead.
    const std::int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    if (rowBytes == 0) {
        return false;
    }
    return (std::int64_t(content.size()) - pixelsAt) / rowBytes < height;
}
