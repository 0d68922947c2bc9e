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
    int font = 0;               // 0 A (12 x 24 cells), 1 B (9 x 17), 2 C (8 x 16)
    bool doubleStrike = false;  // drawn as emphasis
    bool italic = false;
    bool rotated = false;  // turned 90 degrees clockwise
    int rightSpacing = 0;  // dots after each character, before the width scale
    bool red = false;      // the second colour of a two-colour model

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
    int areaWidth = 0;     // the print area from the margin, dots (0: to the paper's edge)
    bool upsideDown = false;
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

// What page mode prints as one block: lines and pictures placed in a print area. The
// placements are in the direction's own frame: along the line, and down across the lines.
struct PagePlacement {
    int y = 0;  // the top of the line or picture, dots down the frame
    PrintLine line;
    QImage image;  // a picture when not null; placed by `align`
    Align align = Align::Left;
    int direction = 0;  // the page's direction when it was placed (Page::direction)
};

struct Page {
    int x = 0, y = 0, width = 0, height = 0;  // the print area on the page, dots
    // 0 left to right from the top left; 1 bottom to top from the bottom left; 2 right to left
    // from the bottom right; 3 top to bottom from the top right.
    int direction = 0;  // the current one; what was placed before keeps its own
    bool trim = false;  // no area was given: the page ends at its last printed dot
    std::vector<PagePlacement> placements;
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
    virtual void printPage(const Page& page) = 0;
};
