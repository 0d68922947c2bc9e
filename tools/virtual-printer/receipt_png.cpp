#include "tools/virtual-printer/receipt_png.h"

bool WriteReceiptPng(const QImage& receipt, QIODevice* device) {
    if (receipt.format() == QImage::Format_RGB32) {
        return receipt.save(device, "PNG");  // a two-colour receipt keeps its red
    }
    // Any grey left (none is drawn) goes to the nearer of black and white.
    return receipt.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither)
        .save(device, "PNG");
}
