#pragma once

// Draws a line of characters into a strip of paper, in the printer's bitmap-like faces: the
// receipt's lines and the lines placed on a page both come from here.

#include <QFont>
#include <QImage>
#include <QPainter>

#include "tools/virtual-printer/paper_sink.h"

class LineDrawer {
public:
    LineDrawer();

    // A white strip `width` dots wide, as high as the line's tallest cell or its line spacing,
    // with the line drawn on it (turned half around when it prints upside down).
    QImage draw(const PrintLine& line, int width) const;

    // Where a line `lineWidth` dots long starts on a strip `width` wide.
    static int startX(int lineWidth, int width, Align align, int margin, int areaWidth);

private:
    void drawCell(QPainter& painter, const PrintCell& cell, int x, int lineHeight) const;

    QFont m_fonts[3];  // A, B, C
};

QImage WhiteStrip(int width, int height);
