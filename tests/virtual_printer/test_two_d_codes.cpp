// PDF417, MaxiCode, Aztec and DataMatrix (GS ( k) and the GS1 barcodes (GS k 74..78), printed
// from bytes built here and read back by real decoders: zxing-cpp for the 2-D codes, which
// zbarimg on this system cannot read, and zbarimg for GS1-128 and DataBar.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "tests/virtual_printer/printed_receipt.h"

namespace {

void Append(Bytes& bytes, std::initializer_list<std::uint8_t> more) {
    bytes.insert(bytes.end(), more);
}

void Append(Bytes& bytes, const QByteArray& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// GS ( k pL pH cn fn and the parameters.
Bytes Function(std::uint8_t cn, std::uint8_t fn, const QByteArray& parameters) {
    const auto size = static_cast<std::size_t>(parameters.size()) + 2;
    Bytes bytes{0x1D,
                0x28,
                0x6B,
                static_cast<std::uint8_t>(size & 0xFF),
                static_cast<std::uint8_t>(size >> 8),
                cn,
                fn};
    Append(bytes, parameters);
    return bytes;
}

// Settings, the data stored (fn 80, m 48), then printed (fn 81, m 48).
Bytes Symbol(std::uint8_t cn, const std::vector<Bytes>& settings, const QByteArray& data) {
    Bytes bytes;
    for (const Bytes& setting : settings) {
        bytes.insert(bytes.end(), setting.begin(), setting.end());
    }
    const Bytes store = Function(cn, 80, QByteArray("0") + data);
    const Bytes print = Function(cn, 81, "0");
    bytes.insert(bytes.end(), store.begin(), store.end());
    bytes.insert(bytes.end(), print.begin(), print.end());
    return bytes;
}

QStringList ZxingRead(const QImage& picture) {
    return DecodeWith(QStringLiteral(TARNWICK_SYSTEM_PYTHON), {TARNWICK_DECODE_SYMBOLS}, picture);
}

QByteArray Param(std::initializer_list<char> bytes) {
    return QByteArray(bytes.begin(), static_cast<qsizetype>(bytes.size()));
}

TEST(TwoDimensionalCodes, EachSymbologyReadsBackToItsExactData) {
    struct Case {
        const char* what;
        Bytes bytes;
        QString expected;
    };
    const QByteArray receipt = "TARNWICK CAFE receipt 42, total 8.70";
    const QByteArray binary("caf\xC3\xA9 \x01\x7F end", 11);
    const Case cases[] = {
        {"PDF417 at the printer's defaults", Symbol(48, {}, receipt), "PDF417:" + receipt},
        {"PDF417 truncated, 4 columns, level 5, module 2, rows 4 high",
         Symbol(48,
                {Function(48, 70, Param({1})), Function(48, 65, Param({4})),
                 Function(48, 69, Param({48, 53})), Function(48, 67, Param({2})),
                 Function(48, 68, Param({4}))},
                receipt),
         "PDF417:" + receipt},
        {"MaxiCode mode 4", Symbol(50, {Function(50, 65, Param({52}))}, receipt),
         "MaxiCode:" + receipt},
        {"Aztec full range", Symbol(53, {Function(53, 67, Param({4}))}, receipt),
         "Aztec:" + receipt},
        {"Aztec compact, 3 layers, error correction 50 %",
         Symbol(53, {Function(53, 66, Param({1, 3})), Function(53, 69, Param({50}))}, "TW-42"),
         "Aztec:TW-42"},
        {"DataMatrix square", Symbol(54, {Function(54, 67, Param({4}))}, receipt),
         "DataMatrix:" + receipt},
        {"DataMatrix rectangle", Symbol(54, {Function(54, 66, Param({1, 0, 0}))}, "TW-12345"),
         "DataMatrix:TW-12345"},
        {"DataMatrix with UTF-8 and control bytes", Symbol(54, {}, binary),
         "DataMatrix:" + QString::fromUtf8(binary)},
    };
    for (const Case& c : cases) {
        const PrintedReceipt printed = PrintReceipt(c.bytes);
        ASSERT_FALSE(printed.picture.isNull()) << c.what;
        EXPECT_EQ(ZxingRead(printed.picture), QStringList{c.expected}) << c.what;
    }
}

// The width in dots of the ink on a receipt.
int InkWidth(const QImage& picture) {
    int left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(picture.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right - left + 1;
}

TEST(TwoDimensionalCodes, SizesFollowTheModuleAndSymbolSettings) {
    struct Case {
        const char* what;
        Bytes bytes;
        int width;
    };
    const Case cases[] = {
        // 12 x 12 modules of 4 dots; 18 x 8 of 3 (the rectangle's columns are its width).
        {"DataMatrix 12 x 12, module 4",
         Symbol(54, {Function(54, 66, Param({0, 12, 12})), Function(54, 67, Param({4}))}, "42"),
         48},
        {"DataMatrix 8 x 18, module 3", Symbol(54, {Function(54, 66, Param({1, 18, 8}))}, "42"),
         54},
        // Compact Aztec of one layer is 15 modules across.
        {"Aztec compact 1 layer, module 5",
         Symbol(53, {Function(53, 66, Param({1, 1})), Function(53, 67, Param({5}))}, "42"), 75},
        // PDF417 of 2 data columns of 17 modules, with the start pattern (17), two row
        // indicators (17 each) and the stop pattern (18).
        {"PDF417 2 columns, module 2",
         Symbol(48, {Function(48, 65, Param({2})), Function(48, 67, Param({2}))}, "42"),
         (17 + 17 + 2 * 17 + 17 + 18) * 2},
    };
    for (const Case& c : cases) {
        const PrintedReceipt printed = PrintReceipt(c.bytes);
        ASSERT_FALSE(printed.picture.isNull()) << c.what;
        EXPECT_EQ(InkWidth(printed.picture), c.width) << c.what;
    }
}

TEST(TwoDimensionalCodes, NothingStoredOrUnknownSymbologyPrintsNothing) {
    // Print without data, then a symbology the printer lacks (cn 51): no ink, no receipt.
    Bytes bytes = Function(48, 81, "0");
    const Bytes other = Symbol(51, {}, "42");
    bytes.insert(bytes.end(), other.begin(), other.end());
    EXPECT_TRUE(PrintReceipt(bytes).picture.isNull());
}

// GS k m n data.
Bytes Barcode(std::uint8_t m, const QByteArray& data) {
    Bytes bytes{0x1D, 0x68, 80,   0x1D, 0x77,
                2,    0x1D, 0x6B, m,    static_cast<std::uint8_t>(data.size())};
    Append(bytes, data);
    Append(bytes, {0x0A});
    return bytes;
}

QStringList ZbarRead(const QImage& picture) {
    return DecodeWith(QStringLiteral("zbarimg"), {"-q", "--nodbus"}, picture);
}

TEST(Gs1Barcodes, ReadBackWithTheCheckDigitsAPrinterAdds) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty());
    struct Case {
        const char* what;
        Bytes bytes;
        QString expected;
    };
    const Case cases[] = {
        {"GS1-128 with AIs in parentheses", Barcode(74, "(01)09501101530003(10)ABC123"),
         "CODE-128:010950110153000310ABC123"},
        {"GS1-128 as a bare element string, FNC1 after a variable field",
         Barcode(74, "10ABC{10109501101530003"),
         "CODE-128:10ABC\x1D"
         "0109501101530003"},
        {"DataBar from the GTIN's 13 digits: check digit added", Barcode(75, "0950110153000"),
         "DataBar:0109501101530003"},
        {"DataBar with its check digit sent", Barcode(75, "09501101530003"),
         "DataBar:0109501101530003"},
        {"DataBar expanded", Barcode(78, "(01)09501101530003(17)250101(10)LOT7"),
         "DataBar-Exp:01095011015300031725010110LOT7"},
    };
    for (const Case& c : cases) {
        const PrintedReceipt printed = PrintReceipt(c.bytes);
        ASSERT_FALSE(printed.picture.isNull()) << c.what;
        EXPECT_EQ(ZbarRead(printed.picture), QStringList{c.expected}) << c.what;
    }
}

TEST(Gs1Barcodes, AWrongCheckDigitOrBadElementStringPrintsNoBars) {
    // The printer refuses them; the virtual printer says why in words instead of bars.
    for (const Bytes& bytes :
         {Barcode(75, "09501101530004"), Barcode(74, "(99"), Barcode(77, "950110153000")}) {
        const PrintedReceipt printed = PrintReceipt(bytes);
        EXPECT_TRUE(ZbarRead(printed.picture).isEmpty());
        EXPECT_TRUE(printed.transcript.startsWith(QLatin1String("[barcode:")))
            << printed.transcript.toStdString();
    }
}

}  // namespace
