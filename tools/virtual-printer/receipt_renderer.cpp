#include "tools/virtual-printer/receipt_renderer.h"

#include <QPainter>
#include <algorithm>

#include "tools/virtual-printer/line_drawing.h"
#include "tools/virtual-printer/model_profile.h"
#include "tools/virtual-printer/symbol_images.h"

namespace {

bool IsBlankRow(const QImage& image, int y) {
    if (image.format() != QImage::Format_Grayscale8) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        return std::all_of(row, row + image.width(),
                           [](QRgb dot) { return (dot & 0xFFFFFF) == 0xFFFFFF; });
    }
    const uchar* row = image.constScanLine(y);
    return std::all_of(row, row + image.width(), [](uchar dot) { return dot == 0xFF; });
}

}  // namespace

ReceiptRenderer::ReceiptRenderer(int paperDots)
    : m_paperDots(paperDots), m_lines(ProfileForPaper(paperDots).twoColour) {}

int ReceiptRenderer::startX(int width, Align align, int margin) const {
    return LineDrawer::startX(width, m_paperDots, align, margin, 0);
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
    for (const PrintCell& cell : line.cells) {
        m_transcript += cell.text;
    }
    m_transcript += QLatin1Char('\n');
    addStrip(m_lines.draw(line, m_paperDots), true);
}

void ReceiptRenderer::feed(int dots) {
    if (dots > 0) {
        addStrip(WhiteStrip(m_paperDots, std::min(dots, kMaxReceiptDots)), false);
    }
}

void ReceiptRenderer::addPicture(const QImage& picture, Align align) {
    QImage strip = WhiteStrip(m_paperDots, picture.height(), m_lines.format());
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

void ReceiptRenderer::printPage(const Page& page) {
    QImage block = WhiteStrip(m_paperDots, page.y + page.height, m_lines.format());
    QPainter painter(&block);
    // What was placed in each direction is drawn in that direction's own frame, turned onto
    // the page, and its ink added to what is there.
    painter.setCompositionMode(QPainter::CompositionMode_Darken);
    for (int direction = 0; direction < 4; ++direction) {
        const QImage frame = pageFrame(page, direction);
        if (!frame.isNull()) {
            painter.drawImage(page.x, page.y, frame);
        }
    }
    painter.end();
    for (const PagePlacement& placement : page.placements) {
        if (placement.image.isNull()) {
            for (const PrintCell& cell : placement.line.cells) {
                m_transcript += cell.text;
            }
            m_transcript += QLatin1Char('\n');
        }
    }
    if (page.trim) {
        int last = block.height();
        while (last > 1 && IsBlankRow(block, last - 1)) {
            --last;
        }
        block = block.copy(0, 0, block.width(), last);
    }
    addStrip(std::move(block), !page.placements.empty());
}

QImage ReceiptRenderer::pageFrame(const Page& page, int direction) const {
    const bool across = direction & 1;
    QImage frame;
    QPainter painter;
    for (const PagePlacement& placement : page.placements) {
        if (placement.direction != direction) {
            continue;
        }
        if (frame.isNull()) {
            frame = WhiteStrip(across ? page.height : page.width, across ? page.width : page.height,
                               m_lines.format());
            painter.begin(&frame);
        }
        if (placement.image.isNull()) {
            painter.drawImage(0, placement.y, m_lines.draw(placement.line, frame.width()));
        } else {
            const int width = std::min(placement.image.width(), frame.width());
            painter.drawImage(LineDrawer::startX(width, frame.width(), placement.align, 0, 0),
                              placement.y, placement.image);
        }
    }
    if (frame.isNull()) {
        return frame;
    }
    painter.end();
    static constexpr int kTurns[] = {0, 270, 180, 90};
    return direction == 0 ? frame : frame.transformed(QTransform().rotate(kTurns[direction]));
}

void ReceiptRenderer::cut(bool) {
    feed(24);  // the paper beyond the last line up to the cutter
    finish();
}

QImage ReceiptRenderer::currentReceipt() const {
    QImage receipt = WhiteStrip(m_paperDots, m_height, m_lines.format());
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
