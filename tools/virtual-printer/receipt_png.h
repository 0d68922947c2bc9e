#pragma once

// How a receipt is stored: an 8-bit grey PNG (the glyphs have grey edges) at a low zlib level,
// which writes much faster than the default level for files a little larger.

#include <QIODevice>
#include <QImage>

bool WriteReceiptPng(const QImage& receipt, QIODevice* device);
