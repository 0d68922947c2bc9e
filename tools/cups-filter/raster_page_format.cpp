#include "tools/cups-filter/raster_page_format.h"

#include <algorithm>

namespace {

bool InkIsOne(const cups_page_header2_t& header) {
    return header.cupsColorSpace == CUPS_CSPACE_K;
}

}  // namespace

std::string RasterFormatProblem(const cups_page_header2_t& header) {
    const auto space = header.cupsColorSpace;
    if (space != CUPS_CSPACE_W && space != CUPS_CSPACE_SW && space != CUPS_CSPACE_K) {
        return "colour space " + std::to_string(space) + " is not grey (W, SW or K)";
    }
    if (header.cupsBitsPerPixel != 1 && header.cupsBitsPerPixel != 8) {
        return std::to_string(header.cupsBitsPerPixel) + " bits per pixel, not 1 or 8";
    }
    if (header.cupsBitsPerColor != header.cupsBitsPerPixel) {
        return "bits per colour and per pixel differ";
    }
    if (header.cupsWidth == 0 || header.cupsWidth > kMaxPageWidthDots) {
        return "width " + std::to_string(header.cupsWidth) + " dots, not 1 to " +
               std::to_string(kMaxPageWidthDots);
    }
    if (header.cupsBytesPerLine != (header.cupsWidth * header.cupsBitsPerPixel + 7) / 8) {
        return std::to_string(header.cupsBytesPerLine) + " bytes per line for " +
               std::to_string(header.cupsWidth) + " dots";
    }
    if (header.cupsHeight == 0) {
        return "no rows";
    }
    return {};
}

RasterJobOptions RasterOptionsFromHeader(const cups_page_header2_t& header) {
    const auto value = [&](HeaderInteger which) { return header.cupsInteger[which]; };
    RasterJobOptions options;
    options.cut = value(kCutInteger) == 1   ? CutMode::EachPage
                  : value(kCutInteger) == 2 ? CutMode::EndOfJob
                                            : CutMode::None;
    options.drawer = value(kDrawerInteger) == 1   ? DrawerMode::Before
                     : value(kDrawerInteger) == 2 ? DrawerMode::After
                                                  : DrawerMode::None;
    options.drawerPin = value(kDrawerPinInteger) == 1 ? 1 : 0;
    options.feedAfterPageMm = int(std::min(value(kFeedMmInteger), 1000u));
    options.blankRowsAsFeeds = value(kBlankFeedsInteger) != 0;
    options.dropBlankTail = value(kKeepTailInteger) == 0;
    if (value(kBandRowsInteger) != 0) {
        options.bandRows = int(std::min(value(kBandRowsInteger), 255u));
    }
    options.impact = header.cupsRowCount == 8;
    return options;
}

Dither DitherFromHeader(const cups_page_header2_t& header) {
    switch (header.cupsInteger[kDitherInteger]) {
        case 1:
            return Dither::FloydSteinberg;
        case 2:
            return Dither::Atkinson;
        default:
            return Dither::Threshold;
    }
}

bool RasterRowIsPacked(const cups_page_header2_t& header) {
    return header.cupsBitsPerPixel == 1;
}

void RasterRowToGrey(const cups_page_header2_t& header, const unsigned char* row,
                     unsigned char* grey) {
    const bool invert = InkIsOne(header);
    for (unsigned x = 0; x < header.cupsWidth; ++x) {
        grey[x] = invert ? static_cast<unsigned char>(255 - row[x]) : row[x];
    }
}

void RasterRowToDots(const cups_page_header2_t& header, const unsigned char* row,
                     unsigned char* dots) {
    const unsigned bytes = header.cupsBytesPerLine;
    const bool invert = !InkIsOne(header);
    for (unsigned i = 0; i < bytes; ++i) {
        dots[i] = invert ? static_cast<unsigned char>(~row[i]) : row[i];
    }
    // The bits past the width are no dots, whatever the raster holds there.
    if (const unsigned spare = bytes * 8 - header.cupsWidth) {
        dots[bytes - 1] &= static_cast<unsigned char>(0xFF << spare);
    }
}
