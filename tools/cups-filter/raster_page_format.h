#pragma once

// What the filter takes from a page's raster header: the pixel format it can read and the
// print options the PPD's choices put into the header's integers.

#include <cups/raster.h>

#include <string>

#include "graphics/dither.h"
#include "graphics/raster_job_writer.h"

// The widest page taken: no receipt printer comes near it, and a header claiming more is
// refused before a row buffer is sized from it.
inline constexpr unsigned kMaxPageWidthDots = 8192;

// Where the PPD's options land in the header (cupsIntegerN).
enum HeaderInteger : int {
    kCutInteger = 0,         // 0 none, 1 each page, 2 end of job
    kDrawerInteger = 1,      // 0 none, 1 before, 2 after
    kDrawerPinInteger = 2,   // 0 pin 2, 1 pin 5
    kFeedMmInteger = 3,      // feed after the page, mm
    kBlankFeedsInteger = 4,  // 1: blank rows as feeds
    kKeepTailInteger = 5,    // 1: send the blank tail of the page too
    kDitherInteger = 6,      // 0 threshold, 1 Floyd-Steinberg, 2 Atkinson
    kBandRowsInteger = 7,    // rows per GS v 0; 0 the default
};

// Why the page cannot be printed, or an empty text when its format is one the filter reads:
// 1 or 8 bits of white (W, SW) or black (K), rows as long as the width says, a width from 1 to
// kMaxPageWidthDots and at least one row.
std::string RasterFormatProblem(const cups_page_header2_t& header);

// The options of the page. An 8-dot row count (cupsRowCount) is the impact model's head.
RasterJobOptions RasterOptionsFromHeader(const cups_page_header2_t& header);
Dither DitherFromHeader(const cups_page_header2_t& header);

// Grey (0 black .. 255 white) or packed dots of one raster row, by the header's format.
bool RasterRowIsPacked(const cups_page_header2_t& header);
void RasterRowToGrey(const cups_page_header2_t& header, const unsigned char* row,
                     unsigned char* grey);
void RasterRowToDots(const cups_page_header2_t& header, const unsigned char* row,
                     unsigned char* dots);
