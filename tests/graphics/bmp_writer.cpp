#include "tests/graphics/bmp_writer.h"

#include <QtEndian>

namespace {

void Put16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xFF)).append(char(v >> 8));
}
void Put32(QByteArray& out, quint32 v) {
    Put16(out, quint16(v & 0xFFFF));
    Put16(out, quint16(v >> 16));
}

int BitsOf(BmpKind kind) {
    switch (kind) {
        case BmpKind::Bits1:
            return 1;
        case BmpKind::Bits4:
            return 4;
        case BmpKind::Bits8:
        case BmpKind::Rle8:
            return 8;
        case BmpKind::Bits16:
            return 16;
        case BmpKind::Bits32:
            return 32;
        default:
            return 24;
    }
}

// One row of pixels in the file's layout, padded to 4 bytes.
QByteArray Row(int width, int y, const std::function<bool(int, int)>& dark, BmpKind kind) {
    QByteArray row;
    const int bits = BitsOf(kind);
    // Palette: index 0 white, index 1 black (a palette that is not in brightness order).
    if (bits <= 8) {
        const int perByte = 8 / bits;
        for (int x0 = 0; x0 < width; x0 += perByte) {
            int byte = 0;
            for (int i = 0; i < perByte; ++i) {
                const int x = x0 + i;
                const int index = x < width && dark(x, y) ? 1 : 0;
                byte |= index << (8 - bits * (i + 1));
            }
            row.append(char(byte));
        }
    } else {
        for (int x = 0; x < width; ++x) {
            const bool d = dark(x, y);
            if (bits == 16) {
                Put16(row, d ? 0x0000 : 0x7FFF);
            } else {
                const char c = d ? char(0) : char(0xFF);
                row.append(c).append(c).append(c);
                if (bits == 32) {
                    row.append(char(0));
                }
            }
        }
    }
    while (row.size() % 4 != 0) {
        row.append(char(0));
    }
    return row;
}

}  // namespace

QString BmpKindName(BmpKind kind) {
    const char* names[] = {"1-bit",  "4-bit",  "8-bit",  "8-bit RLE",
                           "16-bit", "24-bit", "32-bit", "24-bit top-down"};
    return QString::fromLatin1(names[static_cast<int>(kind)]);
}

QByteArray WriteBmp(int width, int height, const std::function<bool(int, int)>& dark,
                    BmpKind kind) {
    const int bits = BitsOf(kind);
    const bool topDown = kind == BmpKind::TopDown24;
    QByteArray pixels;
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;  // bottom-up unless top-down
        if (kind == BmpKind::Rle8) {
            for (int x = 0; x < width; ++x) {
                pixels.append(char(1)).append(char(dark(x, y) ? 1 : 0));
            }
            pixels.append(char(0)).append(char(0));  // end of line
        } else {
            pixels.append(Row(width, y, dark, kind));
        }
    }
    if (kind == BmpKind::Rle8) {
        pixels.append(char(0)).append(char(1));  // end of bitmap
    }
    const int colours = bits <= 8 ? (1 << bits) : 0;
    const quint32 offset = 14 + 40 + quint32(colours) * 4;

    QByteArray out;
    out.append("BM");
    Put32(out, offset + quint32(pixels.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, quint32(width));
    Put32(out, quint32(topDown ? -height : height));
    Put16(out, 1);
    Put16(out, quint16(bits));
    Put32(out, kind == BmpKind::Rle8 ? 1 : 0);  // BI_RLE8 or BI_RGB
    Put32(out, quint32(pixels.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, quint32(colours));
    Put32(out, 0);
    for (int i = 0; i < colours; ++i) {
        Put32(out, i == 1 ? 0x00000000 : 0x00FFFFFF);
    }
    out.append(pixels);
    return out;
}
