// Barcodes and QR codes end to end: tarnwick-cli sends, the virtual printer renders a receipt,
// and zbarimg reads the receipt back to the data that was sent.
#include <QPainter>
#include <QStandardPaths>
#include <cstring>

#include "tests/virtual_printer/virtual_printer_run.h"
#include "tools/virtual-printer/symbol_images.h"

namespace {

// What zbarimg reads in the picture, "TYPE:data" per symbol. zbar reports UPC-A and UPC-E as
// the EAN-13 they expand to unless EAN-13 is switched off and they are switched on.
std::string Decode(const QString& path, const QStringList& settings = {}) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               QStringList{"-q", "--nodbus"} + settings + QStringList{path});
    EXPECT_TRUE(zbar.waitForFinished(30000));
    QByteArray text = zbar.readAllStandardOutput();
    if (text.endsWith('\n')) {
        text.chop(1);
    }
    return text.toStdString();
}

void Append(Bytes& bytes, std::initializer_list<std::uint8_t> more) {
    bytes.insert(bytes.end(), more);
}

void Append(Bytes& bytes, const QByteArray& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

class SymbolRun : public VirtualPrinterRun {
protected:
    void SetUp() override {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            << "zbarimg missing: run scripts/setup.sh (zbar-tools)";
        VirtualPrinterRun::SetUp();
    }
};

TEST_F(SymbolRun, EveryTestBarcodeDecodesBackToItsData) {
    // The advanced dialog's list in its order, with what a scanner reads: the check digits the
    // printer adds, UPC-E compressed from the UPC-A form the dialog sends.
    const char* const expected[] = {
        "UPC-A:012345678905",   "UPC-E:01234505",     "EAN-13:0123456789012",
        "EAN-8:01234565",       "CODE-39:0123456",    "I2/5:0123456789",
        "Codabar:B1234567890B", "CODE-93:0123456789", "CODE-128:01234567",
    };
    const QStringList settings[] = {{"-Supca.enable"}, {"-Sean13.disable", "-Supce.enable"}};
    for (int position = 0; position < 9; ++position) {
        cli({"barcode", QString::number(position), "80"});
        cli({"cut"});
        const QImage receipt = waitForReceipt(position + 1);
        ASSERT_FALSE(receipt.isNull()) << position;
        EXPECT_EQ(
            Decode(receiptPath(position + 1), position < 2 ? settings[position] : QStringList{}),
            expected[position])
            << position;
        // The bars are the height asked for: 80 dots of ink under the centre column.
        int inkRows = 0;
        for (int y = 0; y < receipt.height(); ++y) {
            inkRows += Ink(receipt, {receipt.width() / 2 - 40, y, 80, 1}) > 0;
        }
        EXPECT_GE(inkRows, 80) << position;
    }
}

TEST(UpcE, TheUpcAFormIsCompressedByTheManufacturerDigits) {
    struct Case {
        const char* sent;
        const char* printed;  // number system, six digits, check digit
    };
    const Case cases[] = {
        {"01200000345", "01234505"},   // maker X00 with X 0..2: three product digits kept
        {"012000003455", "01234505"},  // the same with its check digit, which is recomputed
        {"01230000045", "01234531"},   // maker XX00: two product digits
        {"01234000005", "01234543"},   // maker XXX0: one product digit
        {"01234500007", "01234572"},   // otherwise the last product digit
        {"01234567890", "01234505"},   // product digits without room are dropped
        {"123457", "01234572"},        // the six-digit form as it is
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        BarcodeRequest request;
        request.system = 66;
        request.data.assign(c.sent, c.sent + std::strlen(c.sent));
        request.height = 60;
        QString error;
        const QImage bars = BarcodeImage(request, &error);
        ASSERT_FALSE(bars.isNull()) << c.sent << " " << error.toStdString();
        QImage picture(bars.width() + 80, bars.height() + 40, QImage::Format_Grayscale8);
        picture.fill(Qt::white);
        QPainter(&picture).drawImage(40, 20, bars);
        const QString path = dir.filePath(QStringLiteral("%1.png").arg(c.sent));
        ASSERT_TRUE(picture.save(path));
        EXPECT_EQ(Decode(path, {"-Sean13.disable", "-Supce.enable"}),
                  std::string("UPC-E:") + c.printed)
            << c.sent;
    }
}

// Data a printer refuses for the digit-only symbologies prints no bars; a '+' in it once reached
// the encoder as an add-on and wrote past its picture.
TEST(DigitOnlyBarcodes, OtherCharactersPrintNothing) {
    struct Case {
        std::uint8_t system;
        const char* data;
    };
    const Case cases[] = {
        {65, "0123456789+"}, {66, "01+34"}, {67, "01+3456789012"}, {68, "01+3456"},
        {3, "1+1"},          {70, "12A4"},  {2, "12345678901 "},   {0, "1234567890-"},
    };
    for (const Case& c : cases) {
        BarcodeRequest request;
        request.system = c.system;
        request.data.assign(c.data, c.data + std::strlen(c.data));
        request.height = 40;
        QString error;
        EXPECT_TRUE(BarcodeImage(request, &error).isNull()) << int(c.system) << " " << c.data;
        EXPECT_EQ(error, QStringLiteral("digits only")) << int(c.system) << " " << c.data;
    }
}

// The ink's width in dots on a receipt (the QR code's own width when it is alone on it).
int InkWidth(const QImage& receipt) {
    int left = receipt.width(), right = -1;
    for (int y = 0; y < receipt.height(); ++y) {
        for (int x = 0; x < receipt.width(); ++x) {
            if (qGray(receipt.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right - left + 1;
}

// The QR dialog's four sends, ended with its cut (module size, level, data with its zero byte,
// print with feed and cut).
Bytes DialectQr(const QByteArray& text, std::uint8_t levelByte, std::uint8_t moduleSize) {
    Bytes bytes{0x1B, 0x40, 0x0A, 0x1D, 0x28, 0x6B, 0x30, 0x67, moduleSize};
    Append(bytes, {0x1D, 0x28, 0x6B, 0x30, 0x69, levelByte});
    const int k = static_cast<int>(text.size()) + 1;
    Append(bytes, {0x1D, 0x28, 0x6B, 0x30, 0x80, static_cast<std::uint8_t>(k & 0xFF),
                   static_cast<std::uint8_t>(k >> 8)});
    Append(bytes, text);
    Append(bytes, {0x00, 0x1D, 0x28, 0x6B, 0x30, 0x81, 0x1B, 0x4A, 0xFA, 0x1D, 0x56, 0x01});
    return bytes;
}

// The standard GS ( k form: module size, level 0x30..0x33, store, print; then a cut.
Bytes StandardQr(const QByteArray& text, std::uint8_t levelByte, std::uint8_t moduleSize) {
    Bytes bytes{0x1B, 0x40};
    Append(bytes, {0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x43, moduleSize});
    Append(bytes, {0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x45, levelByte});
    const int length = static_cast<int>(text.size()) + 3;
    Append(bytes, {0x1D, 0x28, 0x6B, static_cast<std::uint8_t>(length & 0xFF),
                   static_cast<std::uint8_t>(length >> 8), 0x31, 0x50, 0x30});
    Append(bytes, text);
    Append(bytes, {0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x51, 0x30, 0x1D, 0x56, 0x41, 0x10});
    return bytes;
}

TEST_F(SymbolRun, QrCodesInBothFormsDecodeBackAtAllFourLevels) {
    // The QR dialog's welcome text, three lines.
    const QByteArray text =
        "Welcome to Printer\r\nTechnology to create advantages\r\nQuality to win in the future";
    struct Form {
        const char* name;
        Bytes (*build)(const QByteArray&, std::uint8_t, std::uint8_t);
        std::uint8_t levels[4];  // 7%, 15%, 25%, 30%
    };
    const Form forms[] = {{"dialect", DialectQr, {0x48, 0x49, 0x50, 0x51}},
                          {"standard", StandardQr, {0x30, 0x31, 0x32, 0x33}}};
    const char levelNames[] = {'L', 'M', 'Q', 'H'};
    int number = 0;
    for (const Form& form : forms) {
        int previousWidth = 0;
        for (int level = 0; level < 4; ++level) {
            cli({"send", "--hex", HexOf(form.build(text, form.levels[level], 4))});
            const QImage receipt = waitForReceipt(++number);
            ASSERT_FALSE(receipt.isNull()) << form.name << level;
            EXPECT_EQ(Decode(receiptPath(number)), "QR-Code:" + text.toStdString())
                << form.name << level;
            EXPECT_TRUE(waitForEvent(
                QStringLiteral("QR error correction %1").arg(levelNames[level]).toUtf8()));
            // More correction needs more modules for the same text: the level reached the code.
            const int width = InkWidth(receipt);
            EXPECT_EQ(width % 4, 0) << form.name << level;
            EXPECT_GE(width, previousWidth) << form.name << level;
            if (level == 3) {
                EXPECT_GT(width, InkWidth(QImage(receiptPath(number - 3)))) << form.name;
            }
            previousWidth = width;
        }
    }
}

}  // namespace
