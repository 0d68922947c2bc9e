#pragma once

// The two-dimensional codes of GS ( k besides QR: PDF417, MaxiCode, Aztec and DataMatrix, each
// with the settings its functions store, drawn with zint at the printer's dot size.

#include <QImage>
#include <QString>

#include "core/bytes.h"

// The symbology numbers (cn) of GS ( k.
inline constexpr int kPdf417 = 48;
inline constexpr int kMaxiCode = 50;
inline constexpr int kAztec = 53;
inline constexpr int kDataMatrix = 54;

struct Pdf417Settings {
    int columns = 0;      // data columns, 0: as the data needs
    int rows = 0;         // 0: as the data needs
    int moduleWidth = 3;  // dots
    int rowHeight = 3;    // in module widths
    int level = -1;       // error correction level 0..8, -1: by ratio
    int ratio = 1;        // error correction as tenths of the data, when no level is set
    bool truncated = false;
    Bytes data;
};

struct MaxiCodeSettings {
    int mode = 2;
    Bytes data;
};

struct AztecSettings {
    bool compact = false;
    int layers = 0;  // 0: as the data needs
    int moduleSize = 3;
    int errorPercent = 23;
    Bytes data;
};

struct DataMatrixSettings {
    bool rectangle = false;
    int columns = 0;  // 0: as the data needs
    int rows = 0;
    int moduleSize = 3;
    Bytes data;
};

struct TwoDimensionalCodes {
    Pdf417Settings pdf417;
    MaxiCodeSettings maxiCode;
    AztecSettings aztec;
    DataMatrixSettings dataMatrix;
};

// The stored symbol of symbology cn as the printer draws it (1-bit, black prints), without a
// quiet zone. A null image and the reason when there is no data or zint cannot draw it.
QImage TwoDimensionalCodeImage(int cn, const TwoDimensionalCodes& codes, QString* error);
