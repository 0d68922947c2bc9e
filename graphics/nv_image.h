#pragma once

// The printer's NV bit-image definition (FS q) of one picture: a 1-bit image stored as image 1.
//
// Width and height are rounded up to multiples of 8 (Wr, Hr). After the 7-byte header
// (1C 71 01 xL xH yL yH, the two sizes in bytes of 8 dots) come Wr columns left to right, each
// Hr / 8 bytes top to bottom with bit 7 the topmost dot, then three zero bytes. The padding
// columns and rows are blank.

#include <QImage>
#include <QString>
#include <cstdint>

#include "core/bytes.h"

// A pixel prints when its colour as blue * 65536 + green * 256 + red is below this value, so
// blue dominates: black and pure red print, white and pure blue do not.
inline constexpr std::uint32_t kNvPrintThreshold = 8000000;

inline bool NvPixelPrints(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return ((std::uint32_t(blue) << 16) | (std::uint32_t(green) << 8) | red) < kNvPrintThreshold;
}

// The definition of `image` (a null image counts as 0 x 0 and gives the 10-byte command).
// Reads whole scan lines; indexed pictures are judged by their palette colours, and an index
// with no palette entry does not print.
Bytes NvBitImageCommand(const QImage& image);

// The picture in the file, in any format the image readers know (BMP of every bit depth, PNG,
// JPEG, GIF, ...); a null image when the file cannot be read or decoded. Only a regular file is
// read.
QImage DecodeLogoFile(const QString& path);

// The same, as a Windows bitmap only: what the preview shows.
QImage DecodeBitmapFile(const QString& path);
