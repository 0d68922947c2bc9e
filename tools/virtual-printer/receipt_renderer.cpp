#include "tools/virtual-printer/receipt_renderer.h"

#include <QPainter>
#include <algorithm>

#include "tools/virtual-printer/box_drawing.h"
#include "tools/virtual-printer/model_profile.h"
#include "tools/virtual-printer/symbol_images.h"

namespace {

constexpr int kCellHeight = 24;
constexpr int kSmallCellHeight = 17;

QImage WhiteStrip(int width, int height, QImage::Format format = QImage::Format_Grayscale8) {
    QImage strip(width, std::max(height, 1), format);
    strip.fill(Qt::white);
    return strip;
}

}  // namespace

ReceiptRenderer::ReceiptRenderer(int paperDots) : m_paperDots(paperDots) {
    if (ProfileForPaper(paperDots).twoColour) {
        m_format = QImage::Format_RGB32;
    }
    // A monospaced face with CJK glyphs: Latin characters half as wide as Chinese ones.
    m_font = QFont(QStringLiteral("WenQuanYi Micro Hei Mono"));
    m_font.setStyleHint(QFont::Monospace);
    m_font.setPixelSize(22);
    m_font.setHintingPreference(QFont::PreferFullHinting);
    // A thermal head prints dots or none: glyphs without grey edges, and a 1-bit picture.
    m_font.setStyleStrategy(QFont::NoAntialias);
    m_smallFont = m_font;
    m_smallFont.setPixelSize(16);
}

int ReceiptRenderer::startX(int width, Align align, int margin) const {
    const int area = m_paperDots - margin;
    switch (align) {
        case Align::Centre:
            return margin + std::max(0, (area - width) / 2);
        case Align::Right:
            return margin + std::max(0, area - width);
        case Align::Left:
            break;
    }
    return margin;
}

void ReceiptRenderer::addStrip(QImage strip, bool inked) {
    m_height += strip.height();
    m_strips.push_back(std::move(strip));
    m_printed = m_printed || inked;
    if (m_height >= kMaxReceiptDots) {
        finish();
    }
}

void ReceiptRenderer::printLine(const PrintLine& line) {
    int width = 0;
    int height = 0;
    for (const PrintCell& cell : line.cells) {
        if (cell.advance > 0) {
            width += cell.advance;
            continue;
        }
        const int base = cell.style.smallFont ? kSmallCellHeight : kCellHeight;
        const int cellWidth = cell.fullWidth ? base : (cell.style.smallFont ? 9 : 12);
        width += cellWidth * cell.style.widthScale;
        height = std::max(height, base * cell.style.heightScale);
    }
    const int stripHeight = std::max(height, line.lineSpacing);
    QImage strip = WhiteStrip(m_paperDots, stripHeight, m_format);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    int x = startX(width, line.align, line.leftMargin);
    for (const PrintCell& cell : line.cells) {
        if (cell.advance > 0) {
            x += cell.advance;
            continue;
        }
        const PrintStyle& style = cell.style;
        const int base = style.smallFont ? kSmallCellHeight : kCellHeight;
        const int cellWidth = cell.fullWidth ? base : (style.smallFont ? 9 : 12);
        const int top = height - base * style.heightScale;  // cells stand on one base line
        painter.save();
        painter.translate(x, top);
        painter.scale(style.widthScale, style.heightScale);
        const QRect box(0, 0, cellWidth, base);
        if (style.reverse) {
            painter.fillRect(box, Qt::black);
        }
        const QColor ink = style.reverse ? QColor(Qt::white)
                           : style.red   ? QColor::fromRgb(kRedInk)
                                         : QColor(Qt::black);
        if (!DrawBoxCharacter(painter, box, cell.text, ink)) {
            painter.drawImage(0, 0, glyph(cell.text, style, box.size(), ink));
        }
        if (style.underline > 0) {
            painter.fillRect(QRect(0, base - style.underline, cellWidth, style.underline), ink);
        }
        painter.restore();
        x += cellWidth * style.widthScale;
    }
    painter.end();
    for (const PrintCell& cell : line.cells) {
        m_transcript += cell.text;
    }
    m_transcript += QLatin1Char('\n');
    addStrip(std::move(strip), true);
}

const QImage& ReceiptRenderer::glyph(const QString& text, const PrintStyle& style, QSize cell,
                                     const QColor& ink) {
    // A receipt repeats few characters: each is laid out and drawn once, then copied.
    QString key = text;
    key += QChar(static_cast<char16_t>(0xE000 + style.smallFont + 2 * style.bold +
                                       4 * style.reverse + 8 * style.red));
    key += QChar(static_cast<char16_t>(cell.width()));
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end()) {
        return *found;
    }
    if (m_glyphs.size() > 4096) {
        m_glyphs.clear();
    }
    QImage image(cell, m_format);
    image.fill(style.reverse ? Qt::black : Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(ink);
    painter.setFont(style.smallFont ? m_smallFont : m_font);
    const QRect box(QPoint(0, 0), cell);
    painter.drawText(box, Qt::AlignCenter, text);
    if (style.bold) {
        painter.drawText(box.translated(1, 0), Qt::AlignCenter, text);
    }
    painter.end();
    return *m_glyphs.insert(key, image);
}

void ReceiptRenderer::feed(int dots) {
    if (dots > 0) {
        addStrip(WhiteStrip(m_paperDots, std::min(dots, kMaxReceiptDots)), false);
    }
}

void ReceiptRenderer::addPicture(const QImage& picture, Align align) {
    QImage strip = WhiteStrip(m_paperDots, picture.height(), m_format);
    QPainter painter(&strip);
    painter.drawImage(startX(std::min(picture.width(), m_paperDots), align), 0, picture);
    painter.end();
    addStrip(std::move(strip), true);
}

void ReceiptRenderer::addCaption(const QString& text, Align align) {
    PrintLine line;
    line.align = align;
    for (const QChar c : text) {
        line.cells.push_back({QString(c), false, {}});
    }
    printLine(line);
}

void ReceiptRenderer::printImage(const QImage& image, Align align) {
    // Rows beyond the longest receipt would be cut off anyway.
    addPicture(
        image.height() > kMaxReceiptDots ? image.copy(0, 0, image.width(), kMaxReceiptDots) : image,
        align);
}

void ReceiptRenderer::printBarcode(const BarcodeRequest& request, Align align) {
    QString error;
    const QImage bars = BarcodeImage(request, &error);
    if (bars.isNull()) {
        addCaption(QStringLiteral("[barcode: %1]").arg(error).left(40), align);
        return;
    }
    if (request.textPosition & 1) {
        addCaption(BarcodeText(request), align);
    }
    addPicture(bars, align);
    if (request.textPosition & 2) {
        addCaption(BarcodeText(request), align);
    }
}

void ReceiptRenderer::printQr(const QrRequest& request, Align align) {
    QString error;
    const QImage code = QrImage(request, &error);
    if (code.isNull()) {
        addCaption(QStringLiteral("[QR: %1]").arg(error).left(40), align);
        return;
    }
    // The quiet zone of four modules above and below, which the sides get from the paper.
    const int quiet = 4 * request.moduleSize;
    addStrip(WhiteStrip(m_paperDots, quiet), false);
    addPicture(code, align);
    addStrip(WhiteStrip(m_paperDots, quiet), false);
}

void ReceiptRenderer::cut(bool) {
    feed(24);  // the paper beyond the last line up to the cutter
    finish();
}

QImage ReceiptRenderer::currentReceipt() const {
    QImage receipt = WhiteStrip(m_paperDots, m_height, m_format);
    QPainter painter(&receipt);
    int y = 0;
    for (const QImage& strip : m_strips) {
        painter.drawImage(0, y, strip);
        y += strip.height();
    }
    painter.end();
    return receipt;
}

void ReceiptRenderer::finish() {
    if (m_printed) {
        m_finished.push_back(currentReceipt());
        m_finishedTranscripts.push_back(m_transcript);
    }
    m_transcript.clear();
    m_strips.clear();
    m_height = 0;
    m_printed = false;
}

std::vector<QImage> ReceiptRenderer::takeReceipts() {
    return std::exchange(m_finished, {});
}

std::vector<QString> ReceiptRenderer::takeTranscripts() {
    return std::exchange(m_finishedTranscripts, {});
}
