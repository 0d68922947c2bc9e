#include "graphics/qr_symbol.h"

#include <qrencode.h>

#include <QBuffer>
#include <memory>

std::optional<QrEcc> QrEccFromText(const QString& levelText) {
    const std::pair<const char*, QrEcc> levels[] = {
        {"7%", QrEcc::L}, {"15%", QrEcc::M}, {"25%", QrEcc::Q}, {"30%", QrEcc::H}};
    for (const auto& [text, ecc] : levels) {
        if (levelText == QLatin1String(text)) {
            return ecc;
        }
    }
    return std::nullopt;
}

std::optional<QrSymbol> EncodeQrSymbol(const QByteArray& data, QrEcc ecc) {
    if (data.isEmpty()) {
        return std::nullopt;
    }
    const QRecLevel levels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeData(static_cast<int>(data.size()),
                          reinterpret_cast<const unsigned char*>(data.constData()), 0,
                          levels[static_cast<int>(ecc)]),
        QRcode_free);
    if (!code) {
        return std::nullopt;
    }
    QrSymbol symbol;
    symbol.width = code->width;
    symbol.dark.resize(std::size_t(code->width) * std::size_t(code->width));
    for (std::size_t i = 0; i < symbol.dark.size(); ++i) {
        symbol.dark[i] = (code->data[i] & 0x01) != 0;  // bit 0: dark module
    }
    return symbol;
}

QImage QrSymbolImage(const QrSymbol& symbol, int scale) {
    scale = std::max(1, scale);
    const int side = (symbol.width + 2 * kQrQuietZone) * scale;
    QImage image(side, side, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int y = 0; y < symbol.width; ++y) {
        for (int row = 0; row < scale; ++row) {
            uchar* line = image.scanLine((y + kQrQuietZone) * scale + row);
            for (int x = 0; x < symbol.width; ++x) {
                if (symbol.isDark(x, y)) {
                    std::fill_n(line + (x + kQrQuietZone) * scale, scale, uchar(1));
                }
            }
        }
    }
    return image;
}

QByteArray BmpFileBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}
