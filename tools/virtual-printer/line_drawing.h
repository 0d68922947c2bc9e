#pragma once

// Draws a line of characters into a strip of paper, in the printer's bitmap-like faces: the
// receipt's lines and the lines placed on a page both come from here.

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>

#include "tools/virtual-printer/paper_sink.h"

class LineDrawer {
public:
    // `twoColour`: strips in colour, so that the second colour (red) can print.
    explicit LineDrawer(bool twoColour = false);

    // A white strip `width` dots wide, as high as the line's tallest cell or its line spacing,
    // with the line drawn on it (turned half around when it prints upside down).
    QImage draw(const PrintLine& line, int width) const;

    // Where a line `lineWidth` dots long starts on a strip `width` wide.
    static int startX(int lineWidth, int width, Align align, int margin, int areaWidth);

    QImage::Format format() const { return m_format; }

private:
    void drawCell(QPainter& painter, const PrintCell& cell, int x, int lineHeight) const;
    // An upright character in its box, drawn once and then copied: a receipt repeats few.
    const QImage& glyph(const PrintCell& cell, QSize box, const QColor& ink) const;

    QFont m_fonts[3];  // A, B, C
    QImage::Format m_format;
    mutable QHash<QString, QImage> m_glyphs;
};

// Grey for one colour; RGB where a second colour can print.
QImage WhiteStrip(int width, int height, QImage::Format format = QImage::Format_Grayscale8);
