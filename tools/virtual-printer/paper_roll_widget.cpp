#include "tools/virtual-printer/paper_roll_widget.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kMargin = 10;  // table around the paper

}  // namespace

PaperRollWidget::PaperRollWidget(int paperDots, QWidget* parent)
    : QWidget(parent), m_paperDots(paperDots) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x5a, 0x5f, 0x66));
    setPalette(palette);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
}

void PaperRollWidget::showPaper(const std::deque<QImage>& receipts, const QImage& current) {
    const int before = rollHeight();
    m_receipts = receipts;
    m_current = current;
    Trim(m_receipts, m_current);
    changed(before);
}

void PaperRollWidget::Trim(std::deque<QImage>& receipts, const QImage& current, int limit) {
    int dots = current.height();
    for (const QImage& receipt : receipts) {
        dots += receipt.height();
    }
    while (receipts.size() > 1 && dots > limit) {
        dots -= receipts.front().height();
        receipts.pop_front();
    }
}

void PaperRollWidget::changed(int oldHeight) {
    if (rollHeight() != oldHeight) {
        updateGeometry();
        emit grown();
    }
    update();
}

int PaperRollWidget::rollHeight() const {
    int height = kMargin;
    for (const QImage& receipt : m_receipts) {
        height += receipt.height() + kGap;
    }
    if (!m_current.isNull()) {
        height += m_current.height() + kGap;
    }
    return height;
}

QSize PaperRollWidget::sizeHint() const {
    return {m_paperDots + 2 * kMargin, rollHeight()};
}

QImage PaperRollWidget::picture() const {
    QImage image(sizeHint(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    paintRoll(painter, image.rect());
    return image;
}

void PaperRollWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintRoll(painter, event->rect());
    if (m_receipts.empty() && m_current.isNull()) {
        painter.setPen(QColor(0xe0, 0xe0, 0xe0));
        painter.drawText(rect(), Qt::AlignCenter, m_hint);
    }
}

void PaperRollWidget::paintRoll(QPainter& painter, const QRect& area) const {
    int y = kMargin;
    const auto paint = [&](const QImage& paper, bool inProgress) {
        const QRect where(kMargin, y, paper.width(), paper.height());
        const QRect visible = where.intersected(area);
        if (!visible.isEmpty()) {
            painter.drawImage(visible, paper, visible.translated(-where.topLeft()));
        }
        // Below a finished receipt a torn edge; below the one in progress the paper goes on.
        const QRect edge(kMargin, where.bottom() + 1, paper.width(), kGap);
        if (edge.intersects(area)) {
            if (inProgress) {
                painter.fillRect(edge.adjusted(0, 0, 0, -kGap / 2), Qt::white);
            } else {
                painter.setPen(QPen(QColor(0xc8, 0xc8, 0xc8), 1, Qt::DashLine));
                painter.drawLine(edge.left(), edge.top() + kGap / 2, edge.right(),
                                 edge.top() + kGap / 2);
            }
        }
        y += paper.height() + kGap;
    };
    for (const QImage& receipt : m_receipts) {
        paint(receipt, false);
    }
    if (!m_current.isNull()) {
        paint(m_current, true);
    }
}
