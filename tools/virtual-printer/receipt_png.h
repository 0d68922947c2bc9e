#pragma once

// How a receipt is stored: a 1-bit PNG. The paper has only printed dots and blank ones (glyphs
// are drawn without grey edges), so nothing is lost, and it writes several times faster than
// an 8-bit picture.

#include <QIODevice>
#include <QImage>

bool WriteReceiptPng(const QImage& receipt, QIODevice* device);
