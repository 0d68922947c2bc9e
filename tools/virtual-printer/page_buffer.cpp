#include "tools/virtual-printer/page_buffer.h"

#include <algorithm>

#include "tools/virtual-printer/symbol_images.h"
#include "tools/virtual-printer/text_style.h"

void PageBuffer::enter(int paperDots) {
    m_paperDots = paperDots;
    if (!m_areaGiven) {
        m_page.x = m_page.y = 0;
        m_page.width = paperDots;
        m_page.height = kMaxPageDots;
    }
    m_page.width = std::min(m_page.width, paperDots - m_page.x);
    m_page.trim = !m_areaGiven;
    m_active = true;
    clear();
}

void PageBuffer::leave() {
    m_active = false;
    clear();
}

void PageBuffer::clear() {
    m_page.placements.clear();
    m_y = 0;
    m_pictureBytes = 0;
}

void PageBuffer::print() {
    m_paper.printPage(m_page);
}

void PageBuffer::setArea(int x, int y, int width, int height, int paperDots) {
    m_paperDots = paperDots;
    m_page.x = std::clamp(x, 0, m_paperDots - 1);
    m_page.y = std::clamp(y, 0, kMaxPageDots - 1);
    m_page.width = std::clamp(width, 1, m_paperDots - m_page.x);
    m_page.height = std::clamp(height, 1, kMaxPageDots - m_page.y);
    m_page.trim = false;
    m_areaGiven = true;
}

void PageBuffer::setDirection(int direction) {
    m_page.direction = direction & 3;
    m_y = 0;  // to the start of the new direction
}

void PageBuffer::setVertical(int y) {
    m_y = std::clamp(y, 0, frameHeight());
}

void PageBuffer::moveVertical(int dots) {
    setVertical(m_y + dots);
}

void PageBuffer::resetLayout() {
    m_areaGiven = false;
    m_page = Page{};
    m_page.width = m_paperDots;
    m_page.height = kMaxPageDots;
}

int PageBuffer::frameWidth() const {
    return m_page.direction & 1 ? m_page.height : m_page.width;
}

int PageBuffer::frameHeight() const {
    return m_page.direction & 1 ? m_page.width : m_page.height;
}

void PageBuffer::place(PagePlacement placement, int height) {
    if (!placement.image.isNull()) {
        // Only what falls in the area is kept.
        placement.image =
            placement.image.copy(0, 0, std::min(placement.image.width(), frameWidth()),
                                 std::min(placement.image.height(), frameHeight() - m_y));
        m_pictureBytes += placement.image.sizeInBytes();
    }
    if (m_page.placements.size() < kMaxPagePlacements && m_y < frameHeight() &&
        m_pictureBytes <= kMaxPagePictureBytes) {
        placement.y = m_y;
        placement.direction = m_page.direction;
        m_page.placements.push_back(std::move(placement));
    }
    m_y = std::min(m_y + height, frameHeight());
}

void PageBuffer::printLine(const PrintLine& line) {
    if (!m_active) {
        m_paper.printLine(line);
        return;
    }
    PagePlacement placement;
    placement.line = line;
    placement.line.leftMargin = 0;  // the area is the page's own margin
    placement.line.upsideDown = false;
    place(std::move(placement), std::max(LineExtent(line).height(), line.lineSpacing));
}

void PageBuffer::feed(int dots) {
    if (!m_active) {
        m_paper.feed(dots);
        return;
    }
    moveVertical(dots);
}

void PageBuffer::printImage(const QImage& image, Align align) {
    if (!m_active) {
        m_paper.printImage(image, align);
        return;
    }
    place({0, {}, image, align}, image.height());
}

void PageBuffer::printBarcode(const BarcodeRequest& request, Align align) {
    if (!m_active) {
        m_paper.printBarcode(request, align);
        return;
    }
    QString error;
    const QImage bars = BarcodeImage(request, &error);
    if (!bars.isNull()) {
        place({0, {}, bars, align}, bars.height());
    }
}

void PageBuffer::printQr(const QrRequest& request, Align align) {
    if (!m_active) {
        m_paper.printQr(request, align);
        return;
    }
    QString error;
    const QImage code = QrImage(request, &error);
    if (!code.isNull()) {
        // The quiet zone above and below; the sides get theirs from the area.
        moveVertical(4 * request.moduleSize);
        place({0, {}, code, align}, code.height() + 4 * request.moduleSize);
    }
}

void PageBuffer::cut(bool partial) {
    if (!m_active) {  // a page is never cut through
        m_paper.cut(partial);
    }
}
