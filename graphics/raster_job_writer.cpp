#include "graphics/raster_job_writer.h"

#include <algorithm>
#include <cmath>

#include "graphics/raster_commands.h"

namespace {

// The impact printer's head has 8 pins; its feeds count in 1/144 inch, two per dot row.
constexpr int kImpactBandRows = 8;
constexpr int kImpactUnitsPerRow = 2;
constexpr double kImpactUnitMm = 25.4 / 144;
constexpr int kThermalDotsPerMm = 8;

bool Blank(const std::uint8_t* row, int bytes) {
    return std::all_of(row, row + bytes, [](std::uint8_t b) { return b == 0; });
}

}  // namespace

RasterJobWriter::RasterJobWriter(const RasterJobOptions& options, Sink sink)
    : m_options(options), m_sink(std::move(sink)) {
    m_options.bandRows = std::clamp(m_options.bandRows, 1, 255);
}

int RasterJobWriter::bandHeight() const {
    return m_options.impact ? kImpactBandRows : m_options.bandRows;
}

void RasterJobWriter::beginJob() {
    m_sink({0x1B, 0x40});
    if (m_options.impact) {
        // Line spacing of one band, so the line feed that prints a band moves to the next.
        m_sink({0x1B, 0x33, kImpactBandRows * kImpactUnitsPerRow});
    }
    if (m_options.drawer == DrawerMode::Before) {
        m_sink(DrawerPulseCommand(m_options.drawerPin));
    }
}

void RasterJobWriter::beginPage(int widthDots) {
    m_width = std::max(0, widthDots);
    m_bytesPerRow = (m_width + 7) / 8;
    m_band.assign(std::size_t(m_bytesPerRow) * std::size_t(bandHeight()), 0);
    m_bandRows = 0;
    m_blankRows = 0;
}

void RasterJobWriter::addRow(const std::uint8_t* packed) {
    if (Blank(packed, m_bytesPerRow)) {
        // Held back: the row may belong to a blank run that becomes a feed, or to the tail.
        ++m_blankRows;
        return;
    }
    flushBlankRows();
    std::copy(packed, packed + m_bytesPerRow,
              m_band.begin() + std::ptrdiff_t(m_bandRows) * m_bytesPerRow);
    if (++m_bandRows == bandHeight()) {
        flushBand();
    }
}

void RasterJobWriter::endPage() {
    if (!m_options.dropBlankTail) {
        flushBlankRows();
    }
    m_blankRows = 0;
    flushBand();
    if (m_options.feedAfterPageMm > 0) {
        const double mm = m_options.feedAfterPageMm;
        feedDots(m_options.impact ? int(std::lround(mm / kImpactUnitMm))
                                  : int(mm * kThermalDotsPerMm));
    }
    if (m_options.cut == CutMode::EachPage) {
        m_sink(CutCommand());
    }
}

void RasterJobWriter::endJob() {
    if (m_options.cut == CutMode::EndOfJob) {
        m_sink(CutCommand());
    }
    if (m_options.drawer == DrawerMode::After) {
        m_sink(DrawerPulseCommand(m_options.drawerPin));
    }
}

void RasterJobWriter::flushBlankRows() {
    if (m_blankRows == 0) {
        return;
    }
    const int count = m_blankRows;
    m_blankRows = 0;
    if (!m_options.blankRowsAsFeeds) {
        sendBlankRowsAsRaster(count);
        return;
    }
    if (m_options.impact) {
        // The rows fill the band being gathered first; whole blank bands become a feed.
        int left = count;
        while (left > 0 && m_bandRows > 0) {
            ++m_bandRows;
            --left;
            if (m_bandRows == bandHeight()) {
                flushBand();
            }
        }
        const int feedRows = left - left % kImpactBandRows;
        feedDots(feedRows * kImpactUnitsPerRow);
        sendBlankRowsAsRaster(left % kImpactBandRows);
        return;
    }
    flushBand();
    feedDots(count);
}

void RasterJobWriter::sendBlankRowsAsRaster(int count) {
    for (; count > 0; --count) {
        std::fill_n(m_band.begin() + std::ptrdiff_t(m_bandRows) * m_bytesPerRow, m_bytesPerRow, 0);
        if (++m_bandRows == bandHeight()) {
            flushBand();
        }
    }
}

void RasterJobWriter::flushBand() {
    if (m_bandRows == 0) {
        return;
    }
    if (m_options.impact) {
        Bytes band = BitImageBandCommand(m_band.data(), m_bytesPerRow, m_width, m_bandRows);
        band.push_back(0x0A);
        m_sink(band);
    } else {
        m_sink(RasterBandCommand(m_band.data(), m_bytesPerRow, m_bandRows));
    }
    std::fill(m_band.begin(), m_band.end(), 0);
    m_bandRows = 0;
}

void RasterJobWriter::feedDots(int dots) {
    if (dots > 0) {
        m_sink(FeedCommand(dots));
    }
}
