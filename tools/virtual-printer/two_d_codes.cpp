#include "tools/virtual-printer/two_d_codes.h"

#include <zint.h>

#include <QByteArray>
#include <algorithm>
#include <memory>

#include "tools/virtual-printer/symbol_images.h"

namespace {

QByteArray Text(const Bytes& data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()),
                      static_cast<qsizetype>(data.size()));
}

// The level whose 2^(level+1) correction codewords come nearest above ratio tenths of the data.
int LevelByRatio(std::size_t dataBytes, int ratio) {
    const std::size_t wanted = dataBytes * static_cast<std::size_t>(ratio) / 10;
    int level = 0;
    while (level < 8 && (std::size_t{2} << level) < wanted) {
        ++level;
    }
    return level;
}

QImage Pdf417(const Pdf417Settings& settings, QString* error) {
    ZintSymbol symbol = NewZintSymbol();
    symbol->symbology = settings.truncated ? BARCODE_PDF417COMP : BARCODE_PDF417;
    symbol->option_1 =
        settings.level >= 0 ? settings.level : LevelByRatio(settings.data.size(), settings.ratio);
    symbol->option_2 = settings.columns;
    symbol->option_3 = settings.rows;
    symbol->scale = 0.5f;  // one pixel per module, zint's rows three modules high
    const QImage modules = ZintPicture(symbol.get(), Text(settings.data), error);
    if (modules.isNull()) {
        return {};
    }
    // A row of the picture per symbol row, then the printer's module width and row height.
    const int rows = symbol->rows;
    QImage sampled(modules.width(), rows, QImage::Format_Mono);
    sampled.setColorTable(modules.colorTable());
    const int rowPixels = modules.height() / std::max(rows, 1);
    for (int r = 0; r < rows; ++r) {
        std::copy_n(modules.constScanLine(r * rowPixels + rowPixels / 2), modules.bytesPerLine(),
                    sampled.scanLine(r));
    }
    return sampled.scaled(sampled.width() * settings.moduleWidth,
                          rows * settings.moduleWidth * settings.rowHeight, Qt::IgnoreAspectRatio,
                          Qt::FastTransformation);
}

// Modes 2 and 3 carry a structured carrier message: "[)>" RS "01" GS yy, then postal code,
// country and service class, each ended by GS. zint takes those three as the primary message.
bool SplitStructuredMessage(const QByteArray& data, QByteArray* primary, QByteArray* secondary) {
    static const QByteArray kHeader = QByteArray(
        "[)>\x1E"
        "01\x1D",
        7);
    if (!data.startsWith(kHeader) || data.size() < kHeader.size() + 2) {
        return false;
    }
    const QList<QByteArray> fields = data.mid(kHeader.size() + 2).split('\x1D');
    if (fields.size() < 4) {
        return false;
    }
    *primary = fields[0] + fields[1].rightJustified(3, '0') + fields[2].rightJustified(3, '0');
    *secondary = data.left(kHeader.size() + 2) + fields.mid(3).join('\x1D');
    return true;
}

QImage MaxiCode(const MaxiCodeSettings& settings, QString* error) {
    ZintSymbol symbol = NewZintSymbol();
    symbol->symbology = BARCODE_MAXICODE;
    QByteArray data = Text(settings.data);
    int mode = settings.mode;
    if (mode == 2 || mode == 3) {
        QByteArray primary, secondary;
        if (SplitStructuredMessage(data, &primary, &secondary) && primary.size() < 128) {
            std::copy(primary.begin(), primary.end(), symbol->primary);
            symbol->primary[primary.size()] = 0;
            data = secondary;
        } else {
            mode = 4;  // no carrier message: the data alone, as standard symbol
        }
    }
    symbol->option_1 = mode;
    // A MaxiCode is about 28 x 27 mm whatever the module setting: 225 dots across at 8 dots/mm.
    symbol->scale = 0.75f;
    return ZintPicture(symbol.get(), data, error);
}

QImage Aztec(const AztecSettings& settings, QString* error) {
    ZintSymbol symbol = NewZintSymbol();
    symbol->symbology = BARCODE_AZTEC;
    if (settings.layers > 0) {
        symbol->option_2 =
            settings.compact ? std::min(settings.layers, 4) : std::min(settings.layers, 32) + 4;
    } else {
        const int percent = settings.errorPercent;
        symbol->option_1 = percent <= 10 ? 1 : percent <= 23 ? 2 : percent <= 36 ? 3 : 4;
    }
    symbol->scale = static_cast<float>(settings.moduleSize) / 2;
    return ZintPicture(symbol.get(), Text(settings.data), error);
}

// zint's DataMatrix sizes by their number (option_2), rows x columns.
struct MatrixSize {
    int rows, columns;
};
constexpr MatrixSize kMatrixSizes[] = {
    {10, 10}, {12, 12}, {14, 14}, {16, 16}, {18, 18},   {20, 20},   {22, 22},   {24, 24},
    {26, 26}, {32, 32}, {36, 36}, {40, 40}, {44, 44},   {48, 48},   {52, 52},   {64, 64},
    {72, 72}, {80, 80}, {88, 88}, {96, 96}, {104, 104}, {120, 120}, {132, 132}, {144, 144},
    {8, 18},  {8, 32},  {12, 26}, {12, 36}, {16, 36},   {16, 48},
};

QImage DataMatrix(const DataMatrixSettings& settings, QString* error) {
    const QByteArray data = Text(settings.data);
    const auto draw = [&](int size, int option3) {
        ZintSymbol symbol = NewZintSymbol();
        symbol->symbology = BARCODE_DATAMATRIX;
        symbol->option_2 = size;
        symbol->option_3 = option3;
        symbol->scale = static_cast<float>(settings.moduleSize) / 2;
        return ZintPicture(symbol.get(), data, error);
    };
    constexpr int kFirstRectangle = 25;
    if (settings.columns > 0 || settings.rows > 0) {
        const auto* found = std::find_if(std::begin(kMatrixSizes), std::end(kMatrixSizes),
                                         [&](const MatrixSize& s) {
                                             return s.columns == settings.columns &&
                                                    (s.rows == settings.rows || settings.rows == 0);
                                         });
        if (found == std::end(kMatrixSizes)) {
            if (error) {
                *error = QStringLiteral("no DataMatrix of %1 x %2")
                             .arg(settings.rows)
                             .arg(settings.columns);
            }
            return {};
        }
        return draw(static_cast<int>(found - std::begin(kMatrixSizes)) + 1, 0);
    }
    if (!settings.rectangle) {
        return draw(0, DM_SQUARE);
    }
    // Rectangles only: the smallest that holds the data.
    for (int size = kFirstRectangle; size <= 30; ++size) {
        QImage image = draw(size, 0);
        if (!image.isNull()) {
            return image;
        }
    }
    return {};
}

}  // namespace

QImage TwoDimensionalCodeImage(int cn, const TwoDimensionalCodes& codes, QString* error) {
    const Bytes* data = cn == kPdf417       ? &codes.pdf417.data
                        : cn == kMaxiCode   ? &codes.maxiCode.data
                        : cn == kAztec      ? &codes.aztec.data
                        : cn == kDataMatrix ? &codes.dataMatrix.data
                                            : nullptr;
    if (!data || data->empty()) {
        if (error) {
            *error = data ? QStringLiteral("no data stored") : QStringLiteral("no such symbology");
        }
        return {};
    }
    switch (cn) {
        case kPdf417:
            return Pdf417(codes.pdf417, error);
        case kMaxiCode:
            return MaxiCode(codes.maxiCode, error);
        case kAztec:
            return Aztec(codes.aztec, error);
        default:
            return DataMatrix(codes.dataMatrix, error);
    }
}
