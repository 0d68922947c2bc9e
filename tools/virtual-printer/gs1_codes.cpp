#include "tools/virtual-printer/gs1_codes.h"

#include <zint.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "tools/virtual-printer/symbol_images.h"

namespace {

// GS k's m: 74 GS1-128, 75 DataBar omnidirectional, 76 truncated, 77 limited, 78 expanded.
constexpr std::uint8_t kGs1128 = 74, kDataBarTruncated = 76, kDataBarLimited = 77,
                       kDataBarExpanded = 78;

// How many digits an AI has, by its first two (the GS1 prefix table).
int AiDigits(int prefix) {
    if (prefix <= 22 || prefix == 30 || prefix == 37 || prefix >= 90) {
        return 2;
    }
    if ((prefix >= 23 && prefix <= 25) || (prefix >= 40 && prefix <= 42)) {
        return 3;
    }
    return 4;
}

// The data length of the AIs whose length is fixed by their prefix (0: variable, ended by FNC1
// or the end of the data).
int FixedDataLength(int prefix) {
    switch (prefix) {
        case 0:
            return 18;
        case 1:
        case 2:
        case 3:
            return 14;
        case 4:
            return 16;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
            return 6;
        case 20:
            return 2;
        case 41:
            return 13;
        default:
            return prefix >= 31 && prefix <= 36 ? 6 : 0;
    }
}

// The GTIN's check digit: weights 3 and 1 from the rightmost digit leftwards.
char CheckDigit(const QByteArray& digits) {
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        sum += (digits[i] - '0') * (((digits.size() - 1 - i) % 2 == 0) ? 3 : 1);
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

bool AllDigits(const QByteArray& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

QByteArray DataOf(const BarcodeRequest& request) {
    return QByteArray(reinterpret_cast<const char*>(request.data.data()),
                      static_cast<qsizetype>(request.data.size()));
}

// The 13 digits of the GTIN without its check digit, for the DataBar forms that carry one:
// 13 digits as they are, 14 with a check digit that must be right, "(01)" or "01" before them
// allowed.
std::optional<QByteArray> Gtin13(QByteArray data) {
    if (data.startsWith("(01)")) {
        data = data.mid(4);
    } else if (data.size() == 16 && data.startsWith("01")) {
        data = data.mid(2);
    }
    if (!AllDigits(data) || (data.size() != 13 && data.size() != 14)) {
        return std::nullopt;
    }
    if (data.size() == 14) {
        if (CheckDigit(data.left(13)) != data[13]) {
            return std::nullopt;
        }
        data.chop(1);
    }
    return data;
}

}  // namespace

bool IsGs1Barcode(std::uint8_t m) {
    return m >= kGs1128 && m <= kDataBarExpanded;
}

QByteArray Gs1ElementString(const QByteArray& data) {
    if (data.startsWith('(')) {
        return data;
    }
    QByteArray out;
    qsizetype i = 0;
    while (i < data.size()) {
        if (data.mid(i, 2) == "{1") {
            i += 2;
            continue;
        }
        if (i + 2 > data.size() || !AllDigits(data.mid(i, 2))) {
            return {};
        }
        const int prefix = data.mid(i, 2).toInt();
        const int aiDigits = AiDigits(prefix);
        const QByteArray ai = data.mid(i, aiDigits);
        if (ai.size() != aiDigits || !AllDigits(ai)) {
            return {};
        }
        i += aiDigits;
        qsizetype length = FixedDataLength(prefix);
        if (length == 0) {
            const qsizetype fnc1 = data.indexOf("{1", i);
            length = (fnc1 < 0 ? data.size() : fnc1) - i;
        }
        out += '(' + ai + ')' + data.mid(i, length);
        i += length;
    }
    return out;
}

QString Gs1BarcodeText(const BarcodeRequest& request) {
    if (request.system == kGs1128 || request.system == kDataBarExpanded) {
        return QString::fromLatin1(Gs1ElementString(DataOf(request)));
    }
    const auto gtin = Gtin13(DataOf(request));
    return gtin ? QStringLiteral("(01)%1%2")
                      .arg(QString::fromLatin1(*gtin))
                      .arg(QChar::fromLatin1(CheckDigit(*gtin)))
                : QString::fromLatin1(DataOf(request));
}

QImage Gs1BarcodeImage(const BarcodeRequest& request, QString* error) {
    ZintSymbol symbol = NewZintSymbol();
    QByteArray data;
    if (request.system == kGs1128 || request.system == kDataBarExpanded) {
        symbol->symbology = request.system == kGs1128 ? BARCODE_GS1_128 : BARCODE_DBAR_EXP;
        symbol->input_mode = GS1_MODE | GS1PARENS_MODE;
        data = Gs1ElementString(DataOf(request));
    } else {
        symbol->symbology = request.system == kDataBarLimited ? BARCODE_DBAR_LTD : BARCODE_DBAR_OMN;
        const auto gtin = Gtin13(DataOf(request));
        data = gtin.value_or(QByteArray());
    }
    if (data.isEmpty()) {
        if (error) {
            *error = QStringLiteral("not GS1 data");
        }
        return {};
    }
    symbol->scale = 0.5f;  // one pixel per module
    const QImage bars = ZintPicture(symbol.get(), data, error);
    if (bars.isNull()) {
        return {};
    }
    // The truncated form is the omnidirectional one at a third of its height or less; the
    // printer takes the height from GS h for both.
    const int height = request.system == kDataBarTruncated
                           ? std::min(request.height, 13 * request.moduleWidth)
                           : request.height;
    return bars.copy(0, 0, bars.width(), 1)
        .scaled(bars.width() * request.moduleWidth, height, Qt::IgnoreAspectRatio,
                Qt::FastTransformation);
}
