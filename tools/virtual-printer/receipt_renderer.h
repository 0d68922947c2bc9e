#pragma once

// Draws what the interpreter prints onto paper: a receipt grows strip by strip and ends at a
// cut (or when it reaches kMaxReceiptDots, so an endless stream never takes endless memory).

#include <QImage>
#include <vector>

#include "tools/virtual-printer/line_drawing.h"
#include "tools/virtual-printer/paper_sink.h"

inline constexpr int kMaxReceiptDots = 16000;  // 2 m of paper

class ReceiptRenderer : public PaperSink {
public:
    explicit ReceiptRenderer(int paperDots);

    void printLine(const PrintLine& line) override;
    void feed(int dots) override;
    void printImage(const QImage& image, Align align) override;
    void printBarcode(const BarcodeRequest& request, Align align) override;
    void printQr(const QrRequest& request, Align align) override;
    void cut(bool partial) override;
    void printPage(const Page& page) override;

    // Ends the receipt in progress, if anything was printed on it (blank paper is no receipt).
    void finish();
    // The receipts finished since the last call, in order.
    std::vector<QImage> takeReceipts();
    // What the same receipts printed as text, a line each (their transcripts), in order.
    std::vector<QString> takeTranscripts();
    // The paper printed so far on the receipt in progress.
    QImage currentReceipt() const;
    // Whether the receipt in progress has anything printed on it.
    bool inked() const { return m_printed; }
    int paperDots() const { return m_paperDots; }

private:
    void addStrip(QImage strip, bool inked);
    void addPicture(const QImage& picture, Align align);
    void addCaption(const QString& text, Align align);
    // A page's placements of one direction drawn and turned onto the area; null if none.
    QImage pageFrame(const Page& page, int direction) const;
    int startX(int width, Align align, int margin = 0) const;

    int m_paperDots;
    LineDrawer m_lines;
    std::vector<QImage> m_strips;  // a null image of some height is blank paper
    int m_height = 0;
    bool m_printed = false;
    std::vector<QImage> m_finished;
    QString m_transcript;  // of the receipt in progress
    std::vector<QString> m_finishedTranscripts;
};
