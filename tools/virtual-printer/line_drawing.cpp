#include "tools/virtual-printer/line_drawing.h"

#include <algorithm>

#include "tools/virtual-printer/text_style.h"

QImage WhiteStrip(int width, int height) {
    QImage strip(std::max(width, 1), std::max(height, 1), QImage::Format_Grayscale8);
    strip.fill(Qt::white);
    return strip;
}

LineDrawer::LineDrawer() {
    // A monospaced face with CJK glyphs: Latin characters half as wide as Chinese ones.
    QFont font(QStringLiteral("WenQuanYi Micro Hei Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setHintingPreference(QFont::PreferFullHinting);
    // A thermal head prints dots or none: glyphs without grey edges, and a 1-bit picture.
    font.setStyleStrategy(QFont::NoAntialias);
    static constexpr int kPixelSizes[] = {22, 16, 15};
    for (int i = 0; i < 3; ++i) {
        m_fonts[i] = font;
        m_fonts[i].setPixelSize(kPixelSizes[i]);
    }
}

int LineDrawer::startX(int lineWidth, int width, Align align, int margin, int areaWidth) {
    const int room = width - margin;
    const int area = areaWidth > 0 ? std::min(areaWidth, room) : room;
    switch (align) {
        case Align::Centre:
            return margin + std::max(0, (area - lineWidth) / 2);
        case Align::Right:
            return margin + std::max(0, area - lineWidth);
        case Align::Left:
            break;
    }
    return margin;
}

QImage LineDrawer::draw(const PrintLine& line, int width) const {
    const QSize extent = LineExtent(line);
    const int height = extent.height();
    QImage strip = WhiteStrip(width, std::max(height, line.lineSpacing));
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    int x = startX(extent.width(), width, line.align, line.leftMargin, line.areaWidth);
    for (const PrintCell& cell : line.cells) {
        if (cell.advance == 0) {
            drawCell(painter, cell, x, height);
        }
        x += CellAdvance(cell);
    }
    painter.end();
    // Upside down, the whole line turns within the paper, so its left end prints at the right.
    return line.upsideDown ? strip.mirrored(true, true) : strip;
}

void LineDrawer::drawCell(QPainter& painter, const PrintCell& cell, int x, int lineHeight) const {
    const PrintStyle& style = cell.style;
    // The glyph's own upright box; turned, it lies across the cell.
    const QSize upright = CellSize(PrintStyle{.font = style.font}, cell.fullWidth);
    const int top = lineHeight - CellHeight(cell);  // cells stand on one base line
    painter.save();
    painter.translate(x, top);
    painter.scale(style.widthScale, style.heightScale);
    if (style.rotated) {
        painter.translate(upright.height(), 0);
        painter.rotate(90);
    }
    const QRect box(QPoint(0, 0), upright);
    const int spacing = style.rotated ? 0 : style.rightSpacing;
    if (style.reverse) {
        painter.fillRect(box.adjusted(0, 0, spacing, 0), Qt::black);
    }
    if (style.italic) {
        // Slanted about the base line: the top leans right.
        painter.translate(0, upright.height());
        painter.shear(-0.25, 0);
        painter.translate(0, -upright.height());
    }
    painter.setPen(style.reverse ? Qt::white : Qt::black);
    painter.setFont(m_fonts[std::clamp(style.font, 0, 2)]);
    painter.drawText(box, Qt::AlignCenter, cell.text);
    if (style.bold || style.doubleStrike) {
        painter.drawText(box.translated(1, 0), Qt::AlignCenter, cell.text);
    }
    if (style.underline > 0) {
        painter.fillRect(QRect(0, upright.height() - style.underline, upright.width() + spacing,
                               style.underline),
                         style.reverse ? Qt::white : Qt::black);
    }
    painter.restore();
}
