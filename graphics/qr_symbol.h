#pragma once

// QR symbols for the on-screen preview, made with libqrencode: the module matrix of some bytes
// at an error-correction level, and its picture.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

enum class QrEcc { L, M, Q, H };

// The level for the list text: "7%" L, "15%" M, "25%" Q, "30%" H; nothing for any other text.
std::optional<QrEcc> QrEccFromText(const QString& levelText);

struct QrSymbol {
    int width = 0;           // modules per side
    std::vector<bool> dark;  // row by row, width * width

    bool isDark(int x, int y) const { return dark[std::size_t(y) * std::size_t(width) + x]; }
};

// The smallest symbol that holds `data` as 8-bit bytes; nothing when there are no data or too
// many for any symbol.
std::optional<QrSymbol> EncodeQrSymbol(const QByteArray& data, QrEcc ecc);

// Light modules around the symbol, as readers expect.
inline constexpr int kQrQuietZone = 4;

// The symbol drawn black on white, `scale` pixels per module (at least 1), with the quiet zone.
QImage QrSymbolImage(const QrSymbol& symbol, int scale);

// The picture as the bytes of a Windows bitmap file.
QByteArray BmpFileBytes(const QImage& image);
