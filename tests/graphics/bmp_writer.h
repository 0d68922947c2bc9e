#pragma once

// Writes Windows bitmap files of a two-colour picture (black where dark(x, y)), in the bit
// depths and layouts bitmaps come in, so the tests can check that every one decodes to the same
// NV image.

#include <QByteArray>
#include <QString>
#include <functional>

enum class BmpKind { Bits1, Bits4, Bits8, Rle8, Bits16, Bits24, Bits32, TopDown24 };

QString BmpKindName(BmpKind kind);

QByteArray WriteBmp(int width, int height, const std::function<bool(int, int)>& dark, BmpKind kind);
