#include "tools/virtual-printer/symbol_images.h"

#include "tools/virtual-printer/gs1_codes.h"

#include <zint.h>

#include <algorithm>
#include <memory>
#include <optional>

void ZintSymbolDeleter::operator()(zint_symbol* symbol) const {
    ZBarcode_Delete(symbol);
}

ZintSymbol NewZintSymbol() {
    return ZintSymbol(ZBarcode_Create());
}

namespace {

int ZintSymbology(std::uint8_t m) {
    const int index = m <= 6 ? m : m - 65;
    static const int kSymbologies[] = {BARCODE_UPCA,    BARCODE_UPCE,   BARCODE_EANX,
                                       BARCODE_EANX,    BARCODE_CODE39, BARCODE_C25INTER,
                                       BARCODE_CODABAR, BARCODE_CODE93, BARCODE_CODE128};
    return index >= 0 && index < 9 ? kSymbologies[index] : 0;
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

// CODE128 data as GS k sends it: "{A", "{B", "{C" choose the code set ("{{" is a brace); in
// code set C each byte is a pair of digits.
QByteArray Code128Text(const QByteArray& data) {
    QByteArray plain;
    bool setC = false;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] == '{' && i + 1 < data.size()) {
            ++i;
            if (data[i] == '{') {
                plain += '{';
            } else if (data[i] == 'A' || data[i] == 'B' || data[i] == 'C') {
                setC = data[i] == 'C';
            }
            continue;
        }
        const auto value = static_cast<std::uint8_t>(data[i]);
        if (setC && value < 100) {
            plain += static_cast<char>('0' + value / 10);
            plain += static_cast<char>('0' + value % 10);
        } else if (!setC) {
            plain += data[i];
        }
    }
    return plain;
}

// The digits of EAN and UPC without their check digit when it was sent (the printer computes
// it); nothing when a sent check digit is wrong, as the printer then prints nothing.
std::optional<QByteArray> WithoutCheckDigit(QByteArray digits, qsizetype withCheck) {
    if (digits.size() != withCheck) {
        return digits;
    }
    int sum = 0;
    for (qsizetype i = 0; i + 1 < digits.size(); ++i) {
        // Weights 3 and 1 alternate from the digit before the check digit leftwards.
        sum += (digits[i] - '0') * (((digits.size() - 2 - i) % 2 == 0) ? 3 : 1);
    }
    if ((10 - sum % 10) % 10 != digits.back() - '0') {
        return std::nullopt;
    }
    digits.chop(1);
    return digits;
}

// UPC, EAN and ITF carry digits only; a printer refuses anything else. The check also keeps
// '+' away from the encoder, which would read it as the start of an add-on.
bool DigitsOnly(int symbology) {
    return symbology == BARCODE_UPCA || symbology == BARCODE_UPCE || symbology == BARCODE_EANX ||
           symbology == BARCODE_C25INTER;
}

}  // namespace

QImage ZintPicture(zint_symbol* symbol, const QByteArray& data, QString* error) {
    symbol->show_hrt = 0;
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
    image.fill(0);
    const unsigned char* rgb = symbol->bitmap;
    for (int y = 0; y < symbol->bitmap_height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < symbol->bitmap_width; ++x, rgb += 3) {
            if (rgb[0] < 128) {
                line[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
            }
        }
    }
    return image;
}

QString BarcodeText(const BarcodeRequest& request) {
    if (IsGs1Barcode(request.system)) {
        return Gs1BarcodeText(request);
    }
    QByteArray data(reinterpret_cast<const char*>(request.data.data()),
                    static_cast<qsizetype>(request.data.size()));
    if (ZintSymbology(request.system) == BARCODE_CODE128) {
        data = Code128Text(data);
    } else if (ZintSymbology(request.system) == BARCODE_UPCE) {
        data = UpceDigits(data);
    }
    return QString::fromLatin1(data);
}

QImage BarcodeImage(const BarcodeRequest& request, QString* error) {
    if (IsGs1Barcode(request.system)) {
        return Gs1BarcodeImage(request, error);
    }
    const int symbology = ZintSymbology(request.system);
    if (symbology == 0 || request.data.empty()) {
        if (error) {
            *error = QStringLiteral("no symbology or no data");
        }
        return {};
    }
    if (DigitsOnly(symbology) &&
        !std::all_of(request.data.begin(), request.data.end(),
                     [](std::uint8_t c) { return c >= '0' && c <= '9'; })) {
        if (error) {
            *error = QStringLiteral("digits only");
        }
        return {};
    }
    ZintSymbol symbol = NewZintSymbol();
    symbol->symbology = symbology;
    symbol->height = 1;
    QByteArray text = BarcodeText(request).toLatin1();
    const int index = request.system <= 6 ? request.system : request.system - 65;
    const qsizetype withCheck = index == 0 ? 12 : index == 2 ? 13 : index == 3 ? 8 : 0;
    if (withCheck > 0) {
        const auto digits = WithoutCheckDigit(text, withCheck);
        if (!digits) {
            if (error) {
                *error = QStringLiteral("wrong check digit");
            }
            return {};
        }
        text = *digits;
    }
    symbol->scale = 0.5f;  // one pixel per module
    const QImage bars = ZintPicture(symbol.get(), text, error);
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
    ZintSymbol symbol = NewZintSymbol();
    symbol->symbology = BARCODE_QRCODE;
    symbol->option_1 = request.level == 'H'   ? 4
                       : request.level == 'Q' ? 3
                       : request.level == 'M' ? 2
                                              : 1;
    symbol->scale = 0.5f;
    const QImage modules =
        ZintPicture(symbol.get(),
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
