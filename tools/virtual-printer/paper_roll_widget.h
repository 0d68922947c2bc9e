#pragma once

// The paper roll of the virtual printer's window: the finished receipts stacked, oldest at the
// top, then the receipt in progress, with a torn edge between receipts. Only the newest paper
// is kept (kRollDots in all), and only the visible part is painted.

#include <QImage>
#include <QWidget>
#include <deque>

class PaperRollWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRollDots = 64000;       // paper kept, about 8 m
    static constexpr int kHiddenRollDots = 8000;  // kept of a printer not shown, about 1 m
    static constexpr int kGap = 18;               // between two receipts

    explicit PaperRollWidget(int paperDots, QWidget* parent = nullptr);

    // The finished receipts and the one in progress (null when its paper is blank).
    void showPaper(const std::deque<QImage>& receipts, const QImage& current);
    // The text shown while there is no paper.
    void setHint(const QString& hint) { m_hint = hint; }
    // Drops the oldest receipts while the paper is longer than `limit` dots (never the last).
    static void Trim(std::deque<QImage>& receipts, const QImage& current, int limit = kRollDots);

    const std::deque<QImage>& receipts() const { return m_receipts; }
    const QImage& current() const { return m_current; }
    // The whole roll as shown, for tests and pictures.
    QImage picture() const;

    QSize sizeHint() const override;

signals:
    // The roll got longer: its owner scrolls to the bottom.
    void grown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed(int oldHeight);
    int rollHeight() const;
    void paintRoll(QPainter& painter, const QRect& area) const;

    int m_paperDots;
    std::deque<QImage> m_receipts;
    QImage m_current;
    QString m_hint;
};
