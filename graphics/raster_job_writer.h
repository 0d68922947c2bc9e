#pragma once

// Turns pages of packed dot rows into printer commands as they come: rows gather into a band,
// a full band goes out at once, and only one band is ever held, however long the page.

#include <cstdint>
#include <functional>
#include <utility>

#include "core/bytes.h"

enum class CutMode { None, EachPage, EndOfJob };
enum class DrawerMode { None, Before, After };

struct RasterJobOptions {
    CutMode cut = CutMode::None;
    DrawerMode drawer = DrawerMode::None;
    int drawerPin = 0;  // 0: connector pin 2, 1: pin 5
    int feedAfterPageMm = 0;
    bool blankRowsAsFeeds = true;  // runs of blank rows become paper feeds, not blank raster
    bool dropBlankTail = true;     // the blank rows at the end of a page are not sent at all
    int bandRows = 24;             // rows per GS v 0 command (a small printer buffer wants few)
    bool impact = false;           // ESC * 8-dot bands at 72 rows per inch, not GS v 0
};

class RasterJobWriter {
public:
    using Sink = std::function<void(const Bytes&)>;

    RasterJobWriter(const RasterJobOptions& options, Sink sink);

    void beginJob();
    void beginPage(int widthDots);
    // One row of the page: (widthDots + 7) / 8 bytes, bit 7 the leftmost dot, set bits print.
    void addRow(const std::uint8_t* packed);
    void endPage();
    void endJob();

    int bytesPerRow() const { return m_bytesPerRow; }

private:
    int bandHeight() const;
    void flushBand();
    void flushBlankRows();
    void sendBlankRowsAsRaster(int count);
    void feedDots(int dots);

    RasterJobOptions m_options;
    Sink m_sink;
    int m_width = 0;
    int m_bytesPerRow = 0;
    Bytes m_band;         // the rows of the band being gathered
    int m_bandRows = 0;   // how many rows m_band holds
    int m_blankRows = 0;  // blank rows seen but not sent yet
};
