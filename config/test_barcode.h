#pragma once

// The test barcode: one of nine symbologies with fixed sample data, centred, under a caption
// naming it.

#include <QString>
#include <QStringList>

#include "core/bytes.h"

inline constexpr int kBarcodeSymbologyCount = 9;
inline constexpr int kBarcodeHeightMin = 1;
inline constexpr int kBarcodeHeightMax = 255;

// The symbology list in its order: "UPC_A", "UPC_C" (which prints UPC-E), "EAN(JAN)13", ...
QStringList BarcodeSymbologyNames();

// The barcode of the symbology at `position` (0..8), `height` dots high (1..255): initialise,
// centre, no human-readable line, module width 3, the height, GS k m n data, the caption, two
// line feeds, initialise, a zero byte. Empty when the position names no symbology.
Bytes TestBarcodeCommand(int position, int height);
