#include "tools/virtual-printer/line_drawing.h"

#include <algorithm>

#include "tools/virtual-printer/box_drawing.h"
#include "tools/virtual-printer/text_style.h"

QImage WhiteStrip(int width, int height, QImage::Format format) {
    QImage strip(std::max(width, 1), std::max(height, 1), format);
    strip.fill(Qt::white);
    return strip;
}

LineDrawer::LineDrawer(bool twoColour)
    : m_format(twoColour ? QImage::Format_RGB32 : QImage::Format_Grayscale8) {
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
    QImage strip = WhiteStrip(width, std::max(height, line.lineSpacing), m_format);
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
    const QColor ink = style.reverse ? QColor(Qt::white)
                       : style.red   ? QColor::fromRgb(kRedInk)
                                     : QColor(Qt::black);
    if (DrawBoxCharacter(painter, box, cell.text, ink)) {
        // drawn as the printer's character generator draws lines and blocks
    } else if (style.italic) {
        // Slanted about the base line: the top leans right, beyond the box, so drawn directly.
        painter.translate(0, upright.height());
        painter.shear(-0.25, 0);
        painter.translate(0, -upright.height());
        painter.setPen(ink);
        painter.setFont(m_fonts[std::clamp(style.font, 0, 2)]);
        painter.drawText(box, Qt::AlignCenter, cell.text);
        if (style.bold || style.doubleStrike) {
            painter.drawText(box.translated(1, 0), Qt::AlignCenter, cell.text);
        }
    } else {
        painter.drawImage(0, 0, glyph(cell, upright, ink));
    }
    if (style.underline > 0) {
        painter.fillRect(QRect(0, upright.height() - style.underline, upright.width() + spacing,
                               style.underline),
                         ink);
    }
    painter.restore();
}

const QImage& LineDrawer::glyph(const PrintCell& cell, QSize box, const QColor& ink) const {
    const PrintStyle& style = cell.style;
    QString key = cell.text;
    key += QChar(static_cast<char16_t>(0xE000 + std::clamp(style.font, 0, 2) +
                                       4 * (style.bold || style.doubleStrike) + 8 * style.reverse +
                                       16 * style.red));
    key += QChar(static_cast<char16_t>(box.width()));
    key += QChar(static_cast<char16_t>(box.height()));
    auto found = m_glyphs.constFind(key);
    if (found != m_glyphs.constEnd()) {
        return *found;
    }
    if (m_glyphs.size() > 4096) {
        m_glyphs.clear();  // a stream of ever new characters never takes endless memory
    }
    QImage image(box, m_format);
    image.fill(style.reverse ? Qt::black : Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(ink);
    painter.setFont(m_fonts[std::clamp(style.font, 0, 2)]);
    const QRect area(QPoint(0, 0), box);
    painter.drawText(area, Qt::AlignCenter, cell.text);
    if (style.bold || style.doubleStrike) {
        painter.drawText(area.translated(1, 0), Qt::AlignCenter, cell.text);
    }
    painter.end();
    return *m_glyphs.insert(key, image);
}
