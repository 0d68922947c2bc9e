#pragma once

// Barcodes and QR codes drawn with zint, as 1-bit pictures at the printer's dot size.

#include <QImage>
#include <QString>
#include <memory>

#include "tools/virtual-printer/paper_sink.h"

struct zint_symbol;

struct ZintSymbolDeleter {
    void operator()(zint_symbol* symbol) const;
};
// A zint symbol, deleted with its owner.
using ZintSymbol = std::unique_ptr<zint_symbol, ZintSymbolDeleter>;

// A new symbol with zint's defaults.
ZintSymbol NewZintSymbol();

// The bars of a GS k barcode, moduleWidth dots per module and `height` dots high, without the
// human-readable line. A null image and the reason when zint cannot draw the data.
QImage BarcodeImage(const BarcodeRequest& request, QString* error);

// The data as the human-readable line prints it (CODE128 without its code set selectors).
QString BarcodeText(const BarcodeRequest& request);

// A QR code of moduleSize dots per module, without a quiet zone.
QImage QrImage(const QrRequest& request, QString* error);

// Encodes data into a symbol the caller has set up (symbology, options, scale, input mode) and
// gives zint's bitmap as a 1-bit picture, without the human-readable text. A null image and
// zint's reason when it cannot.
QImage ZintPicture(zint_symbol* symbol, const QByteArray& data, QString* error);
