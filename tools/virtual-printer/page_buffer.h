#pragma once

// Page mode's buffer: between ESC L and FF, what the interpreter prints is placed in a print
// area (ESC W) in a direction (ESC T) at a vertical position (GS $, GS \) instead of going on
// the paper, and the whole page then prints as one block. Outside page mode everything passes
// straight to the paper.

#include "tools/virtual-printer/paper_sink.h"

// The longest page, and the page when no print area is given (trimmed to what was printed).
inline constexpr int kMaxPageDots = 2400;
// Placements on one page, and the bytes of its pictures; more are dropped, so a page of endless
// lines or pictures placed over each other keeps its memory.
inline constexpr std::size_t kMaxPagePlacements = 4096;
inline constexpr qsizetype kMaxPagePictureBytes = 8 << 20;

class PageBuffer : public PaperSink {
public:
    explicit PageBuffer(PaperSink& paper) : m_paper(paper) {}

    bool active() const { return m_active; }
    // ESC L: an empty page in the area and direction set so far.
    void enter(int paperDots);
    // ESC S, ESC @: back to standard mode; the page is dropped unprinted.
    void leave();
    // CAN: the page is emptied, page mode goes on.
    void clear();
    // FF and ESC FF: the page prints; FF also ends page mode.
    void print();
    // ESC W; the area is kept within the paper and the longest page.
    void setArea(int x, int y, int width, int height, int paperDots);
    void setDirection(int direction);
    // GS $ and GS \: the top of the next line in the direction's frame.
    void setVertical(int y);
    void moveVertical(int dots);
    // After a reset: the whole paper, left to right.
    void resetLayout();
    const Page& page() const { return m_page; }

    void printLine(const PrintLine& line) override;
    void feed(int dots) override;
    void printImage(const QImage& image, Align align) override;
    void printBarcode(const BarcodeRequest& request, Align align) override;
    void printQr(const QrRequest& request, Align align) override;
    void cut(bool partial) override;
    void printPage(const Page& page) override { m_paper.printPage(page); }

private:
    void place(PagePlacement placement, int height);
    int frameHeight() const;
    int frameWidth() const;

    PaperSink& m_paper;
    bool m_active = false;
    Page m_page;
    int m_paperDots = 576;
    bool m_areaGiven = false;
    int m_y = 0;
    qsizetype m_pictureBytes = 0;
};
