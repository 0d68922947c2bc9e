#include "tools/virtual-printer/receipt_png.h"

#include <QImageWriter>

namespace {

// Grey to 1 bit, any grey left (none is drawn) going to the nearer of black and white. Done
// here a byte at a time: Qt's own conversion with its threshold took as long as the drawing.
QImage ToMono(const QImage& gray) {
    QImage mono(gray.size(), QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    const int width = gray.width();
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* in = gray.constScanLine(y);
        uchar* out = mono.scanLine(y);
        for (int x = 0; x < width; x += 8) {
            uchar bits = 0;
            for (int bit = 0; bit < 8 && x + bit < width; ++bit) {
                bits |= static_cast<uchar>((in[x + bit] < 128) << (7 - bit));
            }
            out[x >> 3] = bits;
        }
    }
    return mono;
}

}  // namespace

bool WriteReceiptPng(const QImage& receipt, QIODevice* device) {
    QImageWriter writer(device, "PNG");
    // Little to gain from harder compression of a 1-bit receipt: zlib's fastest level.
    writer.setQuality(80);
    if (receipt.format() == QImage::Format_RGB32) {
        return writer.write(receipt);  // a two-colour receipt keeps its red
    }
    return writer.write(
        receipt.format() == QImage::Format_Grayscale8
            ? ToMono(receipt)
            : receipt.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither));
}
