#pragma once

// The printer's NV bit-image definition (FS q) of one picture: a 1-bit image stored as image 1.
//
// Width and height are rounded up to multiples of 8 (Wr, Hr). After the 7-byte header
// (1C 71 01 xL xH yL yH, the two sizes in bytes of 8 dots) come Wr columns left to right, each
// Hr / 8 bytes top to bottom with bit 7 the topmost dot, then three zero bytes. The padding
// columns and rows are blank.

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <cstdint>

#include "core/bytes.h"

// A pixel prints when its colour as blue * 65536 + green * 256 + red is below this value, so
// blue dominates: black and pure red print, white and pure blue do not.
inline constexpr std::uint32_t kNvPrintThreshold = 8000000;

inline bool NvPixelPrints(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return ((std::uint32_t(blue) << 16) | (std::uint32_t(green) << 8) | red) < kNvPrintThreshold;
}

// The largest picture the program decodes: 128 M pixels (what Qt's image readers allow an 8-bit
// picture), so a 1-bit picture claiming gigapixels cannot make the conversion take gigabytes.
inline constexpr qint64 kMaxPicturePixels = qint64(1) << 27;

// The widest or tallest picture the definition can describe: its sizes are 16-bit counts of
// 8-dot groups.
inline constexpr int kMaxNvPictureSide = 0xFFFF * 8;

// The definition of `image` (a null image counts as 0 x 0 and gives the 10-byte command, and so
// does a picture wider or taller than kMaxNvPictureSide, whose sizes would not fit the header).
// Reads whole scan lines; indexed pictures are judged by their palette colours, and an index
// with no palette entry does not print.
Bytes NvBitImageCommand(const QImage& image);

// The picture in `content` (format as QImage takes it: "BMP", or nullptr for any format the
// image readers know); a null image when it cannot be decoded, when it is a bitmap cut short in
// its pixel data, or when its header claims more than `maxPixels` pixels or a side over
// kMaxNvPictureSide (refused before any pixel memory is taken).
QImage DecodePicture(const QByteArray& content, const char* format,
                     qint64 maxPixels = kMaxPicturePixels);

// The picture in the file, in any format the image readers know (BMP of every bit depth, PNG,
// JPEG, GIF, ...); a null image when the file cannot be read or decoded, or is larger than
// DecodePicture allows. Only a regular file is read.
QImage DecodeLogoFile(const QString& path);

// The same, as a Windows bitmap only: what the preview shows.
QImage DecodeBitmapFile(const QString& path);
