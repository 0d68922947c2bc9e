#pragma once

// What the interpreter asks the paper to do: print a line of characters, feed, print a picture,
// a barcode or a QR code, cut. The renderer draws it; tests may record it.

#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/bytes.h"

enum class Align { Left, Centre, Right };

// The second colour of a two-colour ribbon as the pictures show it.
inline constexpr QRgb kRedInk = 0xFFD00000;

struct PrintStyle {
    bool bold = false;
    int underline = 0;  // 0 none, 1 thin, 2 thick
    int widthScale = 1;
    int heightScale = 1;
    bool reverse = false;
    bool smallFont = false;  // font B: 9 x 17 cells instead of 12 x 24
    bool red = false;        // the second colour of a two-colour model

    bool operator==(const PrintStyle&) const = default;
};

// One character in its cell: single-byte characters take a half-width cell, double-byte
// (Chinese) characters a full one.
struct PrintCell {
    QString text;
    bool fullWidth = false;
    PrintStyle style;
    int advance = 0;  // > 0: no character but a move of the print position by this many dots
};

struct PrintLine {
    std::vector<PrintCell> cells;
    Align align = Align::Left;
    int leftMargin = 0;    // dots
    int lineSpacing = 30;  // dots from this line's top to the next one's
};

struct BarcodeRequest {
    std::uint8_t system = 0;  // the m of GS k
    Bytes data;
    int height = 162;
    int moduleWidth = 3;
    int textPosition = 0;  // 0 none, 1 above, 2 below, 3 both
};

struct QrRequest {
    Bytes data;
    int moduleSize = 3;
    char level = 'L';  // L, M, Q or H
};

class PaperSink {
public:
    virtual ~PaperSink() = default;
    virtual void printLine(const PrintLine& line) = 0;
    virtual void feed(int dots) = 0;
    // A 1-bit picture: black pixels print.
    virtual void printImage(const QImage& image, Align align) = 0;
    virtual void printBarcode(const BarcodeRequest& request, Align align) = 0;
    virtual void printQr(const QrRequest& request, Align align) = 0;
    virtual void cut(bool partial) = 0;
};
