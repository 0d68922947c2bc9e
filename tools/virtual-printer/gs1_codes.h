#pragma once

// The GS1 barcodes of GS k (m 74 to 78): GS1-128 and GS1 DataBar omnidirectional, truncated,
// limited and expanded, drawn with zint with the check digits a printer adds.

#include <QImage>
#include <QString>

#include "tools/virtual-printer/paper_sink.h"

// Whether GS k's m is one of the GS1 symbologies.
bool IsGs1Barcode(std::uint8_t m);

// The bars, moduleWidth dots per module and `height` dots high. A null image and the reason
// when the data is no valid GS1 data.
QImage Gs1BarcodeImage(const BarcodeRequest& request, QString* error);

// The human-readable line: "(01)09501101530003(10)ABC" for element strings, the GTIN with its
// check digit after (01) for the DataBar forms that carry only a GTIN.
QString Gs1BarcodeText(const BarcodeRequest& request);

// The data as zint takes it, AIs in parentheses: from "(01)...(10)..." as sent, or from the
// bare element string with "{1" (FNC1) after each variable-length field.
QByteArray Gs1ElementString(const QByteArray& data);
