#include "tools/virtual-printer/receipt_png.h"

bool WriteReceiptPng(const QImage& receipt, QIODevice* device) {
    // Qt maps quality 80 to zlib level 1.
    return receipt.convertToFormat(QImage::Format_Grayscale8).save(device, "PNG", 80);
}
