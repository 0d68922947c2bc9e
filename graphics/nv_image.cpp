#include "graphics/nv_image.h"

#include <array>

#include "core/regular_file.h"

namespace {

// One byte per pixel of a row, 1 where it prints. The indexed formats go through their
// palette, every other format through 8-bit red, green and blue (alpha is not looked at).
class RowReader {
public:
    explicit RowReader(const QImage& image) {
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
            m_palette.fill(0);
            const QList<QRgb> colours = m_image.colorTable();
            for (qsizetype i = 0; i < colours.size() && i < 256; ++i) {
                const QRgb c = colours[i];
                m_palette[static_cast<std::size_t>(i)] =
                    NvPixelPrints(qRed(c), qGreen(c), qBlue(c)) ? 1 : 0;
            }
        }
    }

    // Marks the printing pixels of row y in out[0..width).
    void read(int y, std::uint8_t* out) const {
        const int width = m_image.width();
        if (m_indexed) {
            const uchar* line = m_image.constScanLine(y);
            for (int x = 0; x < width; ++x) {
                out[x] = m_palette[line[x]];
            }
            return;
        }
        const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb c = line[x];
            out[x] = NvPixelPrints(qRed(c), qGreen(c), qBlue(c)) ? 1 : 0;
        }
    }

private:
    QImage m_image;
    bool m_indexed = false;
    std::array<std::uint8_t, 256> m_palette{};
};

}  // namespace

Bytes NvBitImageCommand(const QImage& image) {
    const int width = image.isNull() ? 0 : image.width();
    const int height = image.isNull() ? 0 : image.height();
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

    // Eight rows at a time make one byte of every column: each pixel is looked at once, each
    // data byte written once.
    const RowReader reader(image);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * 8);
    std::uint8_t* data = bytes.data() + kHeader;
    for (int band = 0; band < columnBytes; ++band) {
        const int first = band * 8;
        const int count = std::min(8, height - first);
        std::fill(rows.begin(), rows.end(), 0);
        for (int r = 0; r < count; ++r) {
            reader.read(first + r, rows.data() + std::size_t(r) * std::size_t(width));
        }
        std::uint8_t* out = data + band;
        const std::uint8_t* r0 = rows.data();
        const std::size_t w = static_cast<std::size_t>(width);
        for (std::size_t x = 0; x < w; ++x) {
            *out = static_cast<std::uint8_t>(
                r0[x] << 7 | r0[w + x] << 6 | r0[2 * w + x] << 5 | r0[3 * w + x] << 4 |
                r0[4 * w + x] << 3 | r0[5 * w + x] << 2 | r0[6 * w + x] << 1 | r0[7 * w + x]);
            out += columnBytes;
        }
    }
    return bytes;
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
    QImage image;
    image.loadFromData(*content, format);
    return image;
}

}  // namespace

QImage DecodeLogoFile(const QString& path) {
    return DecodeFile(path, nullptr);
}

QImage DecodeBitmapFile(const QString& path) {
    return DecodeFile(path, "BMP");
}
