#pragma once

// Whether a Windows bitmap holds all the pixel data its header promises. The image readers
// take a file cut short (a copy that stopped half-way) as a whole picture and leave the missing
// rows to chance; such a file is treated as one that cannot be decoded.

#include <QByteArray>

// True when `content` is a Windows bitmap ("BM") whose pixel data ends before the last row: an
// uncompressed one shorter than its rows need, a run-length one whose runs stop before the last
// row without the end-of-bitmap mark. Anything else (other formats, headers the readers refuse
// anyway) is false.
bool BitmapIsCutShort(const QByteArray& content);
