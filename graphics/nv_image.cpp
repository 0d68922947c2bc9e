#include "graphics/nv_image.h"

#include <QBuffer>
#include <QImageReader>
#include <array>

#include "core/regular_file.h"
#include "graphics/bitmap_completeness.h"
#include "graphics/png_completeness.h"

namespace {

// Reads a picture eight rows at a time as one byte per column, bit 7 the topmost row. The
// indexed formats go through their palette, every other format through 8-bit red, green and
// blue (alpha is not looked at).
class BandReader {
public:
    explicit BandReader(const QImage& image) {
        switch (image.format()) {
            case QImage::Format_RGB32:
            case QImage::Format_ARGB32:
                m_image = image;
                break;
            case QImage::Format_Indexed8:
                m_image = image;
                m_indexed = true;
                break;
            case QImage::Format_Mono:
            case QImage::Format_MonoLSB:
                m_image = image.convertToFormat(QImage::Format_Indexed8);
                m_indexed = true;
                break;
            default:
                // Premultiplied and other layouts: plain colours first.
                m_image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                        : QImage::Format_RGB32);
                break;
        }
        if (m_indexed) {
            // An index without a palette entry does not print.
            m_palette.fill(0);
            const QList<QRgb> colours = m_image.colorTable();
            for (qsizetype i = 0; i < colours.size() && i < 256; ++i) {
                const QRgb c = colours[i];
                m_palette[static_cast<std::size_t>(i)] =
                    NvPixelPrints(qRed(c), qGreen(c), qBlue(c)) ? 1 : 0;
            }
        }
    }

    // The bytes of the band of rows first..first+7 (rows past the picture are blank) into
    // out[0..width).
    void read(int first, std::uint8_t* out) const {
        const int width = m_image.width();
        const int rows = std::min(8, m_image.height() - first);
        std::fill(out, out + width, 0);
        for (int r = 0; r < rows; ++r) {
            const int shift = 7 - r;
            if (m_indexed) {
                const uchar* line = m_image.constScanLine(first + r);
                for (int x = 0; x < width; ++x) {
                    out[x] |= std::uint8_t(m_palette[line[x]] << shift);
                }
            } else {
                const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(first + r));
                for (int x = 0; x < width; ++x) {
                    // 0xAARRGGBB byte-swapped and shifted is 0x00BBGGRR.
                    const std::uint32_t bgr = __builtin_bswap32(line[x]) >> 8;
                    out[x] |= std::uint8_t((bgr < kNvPrintThreshold ? 1 : 0) << shift);
                }
            }
        }
    }

private:
    QImage m_image;
    bool m_indexed = false;
    std::array<std::uint8_t, 256> m_palette{};
};

}  // namespace

Bytes NvBitImageCommand(const QImage& image) {
    const bool fits = !image.isNull() && image.width() <= kMaxNvPictureSide &&
                      image.height() <= kMaxNvPictureSide;
    const int width = fits ? image.width() : 0;
    const int height = fits ? image.height() : 0;
    const std::int64_t wr = (std::int64_t(width) + 7) / 8 * 8;
    const std::int64_t hr = (std::int64_t(height) + 7) / 8 * 8;
    const std::int64_t columnBytes = hr / 8;
    const auto xBytes = static_cast<std::uint32_t>(wr / 8);
    const auto yBytes = static_cast<std::uint32_t>(columnBytes);

    constexpr std::size_t kHeader = 7;
    Bytes bytes(kHeader + static_cast<std::size_t>(wr * columnBytes) + 3, 0x00);
    bytes[0] = 0x1C;
    bytes[1] = 0x71;
    bytes[2] = 0x01;
    bytes[3] = static_cast<std::uint8_t>(xBytes & 0xFF);
    bytes[4] = static_cast<std::uint8_t>((xBytes >> 8) & 0xFF);
    bytes[5] = static_cast<std::uint8_t>(yBytes & 0xFF);
    bytes[6] = static_cast<std::uint8_t>((yBytes >> 8) & 0xFF);
    if (width == 0 || height == 0) {
        return bytes;
    }

    // Bands are read along the scan lines into a band-major buffer, which is then transposed
    // into columns in tiles, so that neither the reading nor the writing jumps through memory.
    const BandReader reader(image);
    const auto w = static_cast<std::size_t>(width);
    const auto bands = static_cast<std::size_t>(columnBytes);
    std::vector<std::uint8_t> bandMajor(bands * w);
    for (std::size_t band = 0; band < bands; ++band) {
        reader.read(static_cast<int>(band * 8), bandMajor.data() + band * w);
    }
    std::uint8_t* data = bytes.data() + kHeader;
    constexpr std::size_t kTile = 64;
    for (std::size_t b0 = 0; b0 < bands; b0 += kTile) {
        const std::size_t b1 = std::min(bands, b0 + kTile);
        for (std::size_t x0 = 0; x0 < w; x0 += kTile) {
            const std::size_t x1 = std::min(w, x0 + kTile);
            for (std::size_t x = x0; x < x1; ++x) {
                std::uint8_t* column = data + x * bands;
                for (std::size_t b = b0; b < b1; ++b) {
                    column[b] = bandMajor[b * w + x];
                }
            }
        }
    }
    return bytes;
}

QImage DecodePicture(const QByteArray& content, const char* format, qint64 maxPixels) {
    if (BitmapIsCutShort(content) || PngIsCutShort(content)) {
        return QImage();
    }
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The size from the header, before the reader takes memory for the pixels. A reader that
    // cannot tell gives an invalid size and is checked after decoding instead.
    const auto tooLarge = [maxPixels](QSize size) {
        return size.width() > kMaxNvPictureSide || size.height() > kMaxNvPictureSide ||
               qint64(size.width()) * size.height() > maxPixels;
    };
    if (reader.size().isValid() && tooLarge(reader.size())) {
        return QImage();
    }
    QImage image;
    if (!reader.read(&image) || tooLarge(image.size())) {
        return QImage();
    }
    return image;
}

namespace {

QImage DecodeFile(const QString& path, const char* format) {
    QString error;
    const auto file = RegularFile::open(path, &error);
    if (!file) {
        return QImage();
    }
    const auto content = file->readAll(&error);
    if (!content) {
        return QImage();
    }
    return DecodePicture(*content, format);
}

}  // namespace

QImage DecodeLogoFile(const QString& path) {
    return DecodeFile(path, nullptr);
}

QImage DecodeBitmapFile(const QString& path) {
    return DecodeFile(path, "BMP");
}
