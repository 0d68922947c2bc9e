// NV images end to end: a logo defined with FS q survives a restart of the virtual printer and
// prints with FS p in the four sizes exactly as the thresholded picture, dot for dot.
#include <QPainter>

#include "tests/virtual_printer/virtual_printer_run.h"

namespace {

// Whether the logo download prints this pixel: 0x00BBGGRR below 8,000,000, so blue decides.
bool Prints(QRgb pixel) {
    const unsigned value = (static_cast<unsigned>(qBlue(pixel)) << 16) |
                           (static_cast<unsigned>(qGreen(pixel)) << 8) |
                           static_cast<unsigned>(qRed(pixel));
    return value < 8000000;
}

// A small logo with colours on both sides of the threshold; its size is no multiple of 8, so
// the definition carries padding.
QImage DrawLogo() {
    QImage logo(61, 27, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.fillRect(2, 2, 20, 20, Qt::black);
    painter.fillRect(24, 2, 10, 23, QColor(255, 0, 0));     // red prints
    painter.fillRect(36, 2, 10, 23, QColor(0, 0, 255));     // blue does not
    painter.fillRect(48, 2, 6, 23, QColor(200, 200, 121));  // blue 121 prints
    painter.fillRect(55, 2, 6, 23, QColor(200, 200, 123));  // blue 123 does not
    painter.setPen(Qt::black);
    painter.drawLine(0, 26, 60, 0);
    return logo;
}

// The NV bit-image definition of one image: sizes in bytes of 8 dots, columns left to right,
// each column's bytes top to bottom with bit 7 the top dot, three zero bytes after.
Bytes NvDefinition(const QImage& logo) {
    const int wr = (logo.width() + 7) / 8 * 8;
    const int hr = (logo.height() + 7) / 8 * 8;
    Bytes bytes{
        0x1C, 0x71, 0x01, static_cast<std::uint8_t>(wr / 8), 0, static_cast<std::uint8_t>(hr / 8),
        0};
    for (int x = 0; x < wr; ++x) {
        for (int y = 0; y < hr; y += 8) {
            std::uint8_t byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (x < logo.width() && y + bit < logo.height() && Prints(logo.pixel(x, y + bit))) {
                    byte |= 0x80 >> bit;
                }
            }
            bytes.push_back(byte);
        }
    }
    bytes.insert(bytes.end(), {0, 0, 0});
    return bytes;
}

// What the logo dialog's Print sends: print NV image 1 centred in size mode m, feed, cut.
QString PrintHex(int mode) {
    return QStringLiteral(
               "1B 40 1B 61 01 1D 54 1C 70 01 %1 1B 40 00 0A 0A 0A 0A 0A 0A 00 "
               "1D 56 01 00 0A 0A 00")
        .arg(0x30 + mode, 2, 16);
}

// Dots of the receipt that differ from the logo scaled by (sx, sy), centred, `top` dots down,
// with white paper everywhere else.
int DotsDiffering(const QImage& receipt, const QImage& logo, int sx, int sy, int top) {
    const int wr = (logo.width() + 7) / 8 * 8;
    const int left = (receipt.width() - wr * sx) / 2;
    int differing = 0;
    for (int y = 0; y < receipt.height(); ++y) {
        for (int x = 0; x < receipt.width(); ++x) {
            const int lx = (x - left) / sx, ly = (y - top) / sy;
            const bool inLogo = x >= left && y >= top && lx < logo.width() && ly < logo.height();
            const bool expected = inLogo && Prints(logo.pixel(lx, ly));
            differing += expected != (qGray(receipt.pixel(x, y)) < 128);
        }
    }
    return differing;
}

TEST_F(VirtualPrinterRun, AnNvLogoSurvivesARestartAndPrintsInFourSizesDotForDot) {
    const QImage logo = DrawLogo();
    cli({"send", "--hex", HexOf(NvDefinition(logo))});
    ASSERT_TRUE(waitForEvent("define 1 NV image(s) (1: 64 x 32 dots)"));

    stopPrinter();
    startPrinter();

    const struct { int sx, sy; } sizes[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    for (int mode = 0; mode < 4; ++mode) {
        cli({"send", "--hex", PrintHex(mode)});
        const QImage receipt = waitForReceipt(mode + 1);
        ASSERT_FALSE(receipt.isNull()) << mode;
        // The two line feeds after the previous receipt's cut are blank paper on top of this one.
        const int top = mode == 0 ? 0 : 2 * 30;
        ASSERT_GE(receipt.height(), top + 32 * sizes[mode].sy) << mode;
        EXPECT_EQ(DotsDiffering(receipt, logo, sizes[mode].sx, sizes[mode].sy, top), 0) << mode;
    }
    EXPECT_FALSE(events().contains("\"command\":\"unknown\""));

    // The dialog's Clear defines a blank 8 x 8 image in its place.
    cli({"send", "--hex", "1C 71 01 01 00 01 00 00 00 00 00 00 00 00 00"});
    cli({"send", "--hex", PrintHex(0)});
    const QImage cleared = waitForReceipt(5);
    ASSERT_FALSE(cleared.isNull());
    EXPECT_EQ(Ink(cleared, cleared.rect()), 0);
}

}  // namespace
