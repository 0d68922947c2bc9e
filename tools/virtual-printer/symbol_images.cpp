#include "tools/virtual-printer/symbol_images.h"

#include <zint.h>

#include <memory>

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

int ZintSymbology(std::uint8_t m) {
    const int index = m <= 6 ? m : m - 65;
    static const int kSymbologies[] = {BARCODE_UPCA,    BARCODE_UPCE,   BARCODE_EANX,
                                       BARCODE_EANX,    BARCODE_CODE39, BARCODE_C25INTER,
                                       BARCODE_CODABAR, BARCODE_CODE93, BARCODE_CODE128};
    return index >= 0 && index < 9 ? kSymbologies[index] : 0;
}

// One pixel per module, one row high: the picture zint draws at half scale.
QImage Render(zint_symbol* symbol, const QByteArray& data, QString* error) {
    symbol->scale = 0.5f;
    symbol->show_hrt = 0;
    symbol->input_mode = DATA_MODE;
    const int result =
        ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(data.constData()),
                                   static_cast<int>(data.size()), 0);
    if (result >= ZINT_ERROR) {
        if (error) {
            *error = QString::fromLatin1(symbol->errtxt);
        }
        return {};
    }
    QImage image(symbol->bitmap_width, symbol->bitmap_height, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < symbol->bitmap_height; ++y) {
        for (int x = 0; x < symbol->bitmap_width; ++x) {
            const unsigned char* rgb =
                symbol->bitmap + (static_cast<std::size_t>(y) * symbol->bitmap_width + x) * 3;
            image.setPixel(x, y, rgb[0] < 128 ? 1 : 0);
        }
    }
    return image;
}

// UPC-E from the UPC-A form (11 digits, or 12 with the check digit): the number system and the
// six digits UPC-E keeps, the rule picked by how the manufacturer part ends, as the printers
// Tarnwick drives do. Product digits a rule has no room for are dropped, not refused: the
// advanced dialog's test data 01234567890 prints as 0 123450. Six to eight digits pass as they are.
QByteArray UpceDigits(const QByteArray& data) {
    if (data.size() != 11 && data.size() != 12) {
        return data;
    }
    const QByteArray maker = data.mid(1, 5);
    const QByteArray product = data.mid(6, 5);
    QByteArray kept;
    if (maker.endsWith("00") && maker[2] <= '2') {
        kept = maker.left(2) + product.right(3) + maker[2];
    } else if (maker.endsWith("00")) {
        kept = maker.left(3) + product.right(2) + '3';
    } else if (maker.endsWith('0')) {
        kept = maker.left(4) + product.right(1) + '4';
    } else {
        kept = maker + product.right(1);
    }
    return data.left(1) + kept;
}

}  // namespace

QString BarcodeText(const BarcodeRequest& request) {
    QByteArray data(reinterpret_cast<const char*>(request.data.data()),
                    static_cast<qsizetype>(request.data.size()));
    if (ZintSymbology(request.system) == BARCODE_CODE128) {
        QByteArray plain;
        for (qsizetype i = 0; i < data.size(); ++i) {
            if (data[i] == '{' && i + 1 < data.size()) {
                ++i;
                if (data[i] == '{') {
                    plain += '{';
                }
                continue;
            }
            plain += data[i];
        }
        data = plain;
    } else if (ZintSymbology(request.system) == BARCODE_UPCE) {
        data = UpceDigits(data);
    }
    return QString::fromLatin1(data);
}

QImage BarcodeImage(const BarcodeRequest& request, QString* error) {
    const int symbology = ZintSymbology(request.system);
    if (symbology == 0 || request.data.empty()) {
        if (error) {
            *error = QStringLiteral("no symbology or no data");
        }
        return {};
    }
    Symbol symbol(ZBarcode_Create());
    symbol->symbology = symbology;
    symbol->height = 1;
    const QImage bars = Render(symbol.get(), BarcodeText(request).toLatin1(), error);
    if (bars.isNull()) {
        return {};
    }
    // Take one row of bars (UPC and EAN guard bars reach lower) and stretch it.
    return bars.copy(0, 0, bars.width(), 1)
        .scaled(bars.width() * request.moduleWidth, request.height, Qt::IgnoreAspectRatio,
                Qt::FastTransformation);
}

QImage QrImage(const QrRequest& request, QString* error) {
    if (request.data.empty()) {
        if (error) {
            *error = QStringLiteral("no QR data stored");
        }
        return {};
    }
    Symbol symbol(ZBarcode_Create());
    symbol->symbology = BARCODE_QRCODE;
    symbol->option_1 = request.level == 'H'   ? 4
                       : request.level == 'Q' ? 3
                       : request.level == 'M' ? 2
                                              : 1;
    const QImage modules = Render(symbol.get(),
                                  QByteArray(reinterpret_cast<const char*>(request.data.data()),
                                             static_cast<qsizetype>(request.data.size())),
                                  error);
    if (modules.isNull()) {
        return {};
    }
    return modules.scaled(modules.width() * request.moduleSize,
                          modules.height() * request.moduleSize, Qt::IgnoreAspectRatio,
                          Qt::FastTransformation);
}
