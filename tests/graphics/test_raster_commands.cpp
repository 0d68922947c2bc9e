// Dithering and raster pages as printer commands, against exact bytes.
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "graphics/dither.h"
#include "graphics/raster_commands.h"
#include "graphics/raster_job_writer.h"
#include "tests/support/hex_text.h"

namespace {

std::vector<std::uint8_t> DitherRows(Dither method, int width, const std::vector<int>& greys) {
    RowDitherer ditherer(method, width);
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> row(std::size_t(ditherer.packedBytes()));
    for (std::size_t start = 0; start < greys.size(); start += std::size_t(width)) {
        std::vector<std::uint8_t> grey(greys.begin() + std::ptrdiff_t(start),
                                       greys.begin() + std::ptrdiff_t(start) + width);
        ditherer.ditherRow(grey.data(), row.data());
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

int Ink(const std::vector<std::uint8_t>& packed) {
    int dots = 0;
    for (const std::uint8_t byte : packed) {
        dots += __builtin_popcount(byte);
    }
    return dots;
}

TEST(Dither, OneRowOfHalfGreyGivesEachMethodsPattern) {
    struct Case {
        Dither method;
        int grey;
        QString hex;
    };
    // Error diffusion starts white on half grey (128 is not below the threshold), then
    // Floyd-Steinberg alternates and Atkinson, losing a quarter of the error, pairs the dots.
    const Case cases[] = {{Dither::Threshold, 127, "FF"},      {Dither::Threshold, 128, "00"},
                          {Dither::FloydSteinberg, 128, "55"}, {Dither::Atkinson, 128, "66"},
                          {Dither::FloydSteinberg, 0, "FF"},   {Dither::Atkinson, 255, "00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(HexText(DitherRows(c.method, 8, std::vector<int>(8, c.grey))), c.hex)
            << DitherName(c.method) << " " << c.grey;
    }
}

TEST(Dither, PaddingBitsStayClearAndNamesRoundTrip) {
    for (const Dither method : {Dither::Threshold, Dither::FloydSteinberg, Dither::Atkinson}) {
        EXPECT_EQ(HexText(DitherRows(method, 10, std::vector<int>(10, 0))), "FF C0");
        EXPECT_EQ(DitherFromName(DitherName(method)), method);
    }
    EXPECT_FALSE(DitherFromName("ordered").has_value());
}

TEST(Dither, DiffusionKeepsTheGreyLevelOverAnArea) {
    // A quarter grey must come out close to three quarters ink; threshold gives all or nothing.
    const int side = 64;
    const std::vector<int> quarter(side * side, 64);
    EXPECT_EQ(Ink(DitherRows(Dither::Threshold, side, quarter)), side * side);
    EXPECT_NEAR(Ink(DitherRows(Dither::FloydSteinberg, side, quarter)), side * side * 3 / 4,
                side * side / 50);
    // Atkinson drops a quarter of the error: a little darker, still well short of solid.
    const int atkinson = Ink(DitherRows(Dither::Atkinson, side, quarter));
    EXPECT_GT(atkinson, side * side * 70 / 100);
    EXPECT_LT(atkinson, side * side * 90 / 100);
}

TEST(RasterCommands, BuildersGiveTheExactBytes) {
    const std::uint8_t rows[] = {0xF0, 0x01, 0x80, 0x40};  // 2 rows of 2 bytes
    EXPECT_EQ(HexText(RasterBandCommand(rows, 2, 2)), "1D 76 30 00 02 00 02 00 F0 01 80 40");
    // Columns of the 2-row band: dot 0 in both rows, dots 1-3 in row 0, dot 9 in row 1.
    EXPECT_EQ(HexText(BitImageBandCommand(rows, 2, 10, 2)),
              "1B 2A 01 0A 00 C0 80 80 80 00 00 00 00 00 40");
    EXPECT_EQ(HexText(FeedCommand(600)), "1B 4A FF 1B 4A FF 1B 4A 5A");
    EXPECT_EQ(HexText(FeedCommand(0)), "");
    EXPECT_EQ(HexText(CutCommand()), "1D 56 42 00");
    EXPECT_EQ(HexText(DrawerPulseCommand(0)), "1B 70 00 1E FF");
    EXPECT_EQ(HexText(DrawerPulseCommand(1)), "1B 70 01 1E FF");
}

// One job of one page, 8 dots wide, rows given as bytes; every command it sends.
QString Job(const RasterJobOptions& options, const std::vector<std::uint8_t>& rows, int width = 8) {
    Bytes sent;
    RasterJobWriter writer(
        options, [&](const Bytes& bytes) { sent.insert(sent.end(), bytes.begin(), bytes.end()); });
    writer.beginJob();
    writer.beginPage(width);
    const std::size_t bytes = std::size_t(writer.bytesPerRow());
    for (std::size_t i = 0; i + bytes <= rows.size(); i += bytes) {
        writer.addRow(rows.data() + i);
    }
    writer.endPage();
    writer.endJob();
    return HexText(sent);
}

TEST(RasterJobWriter, ThermalPagesByOption) {
    const std::vector<std::uint8_t> rows{0x00, 0x00, 0x81, 0x00, 0x18, 0x00, 0x00};
    struct Case {
        const char* what;
        RasterJobOptions options;
        QString hex;
    };
    RasterJobOptions feeds;
    feeds.bandRows = 2;
    feeds.cut = CutMode::EachPage;
    feeds.drawer = DrawerMode::Before;
    feeds.drawerPin = 1;
    RasterJobOptions raster = feeds;
    raster.blankRowsAsFeeds = false;
    raster.dropBlankTail = false;
    raster.cut = CutMode::EndOfJob;
    raster.drawer = DrawerMode::After;
    raster.drawerPin = 0;
    raster.feedAfterPageMm = 10;
    const Case cases[] = {
        {"blank rows fed, tail dropped", feeds,
         "1B 40 1B 70 01 1E FF 1B 4A 02 1D 76 30 00 01 00 01 00 81 "
         "1B 4A 01 1D 76 30 00 01 00 01 00 18 1D 56 42 00"},
        {"blank rows as raster, tail kept, 10 mm fed, cut and drawer after the job", raster,
         "1B 40 1D 76 30 00 01 00 02 00 00 00 1D 76 30 00 01 00 02 00 81 00 "
         "1D 76 30 00 01 00 02 00 18 00 1D 76 30 00 01 00 01 00 00 1B 4A 50 "
         "1D 56 42 00 1B 70 00 1E FF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Job(c.options, rows), c.hex) << c.what;
    }
}

TEST(RasterJobWriter, AnEmptyPageSendsNoRaster) {
    RasterJobOptions options;
    options.cut = CutMode::EachPage;
    EXPECT_EQ(Job(options, std::vector<std::uint8_t>(50, 0)), "1B 40 1D 56 42 00");
}

TEST(RasterJobWriter, ImpactPagesGoInEightDotBands) {
    RasterJobOptions options;
    options.impact = true;
    options.feedAfterPageMm = 10;  // 57 steps of 1/144 inch
    // Dot 0 in row 0; 20 blank rows; dot 0 again: the first band takes 7 of the blank rows,
    // one whole blank band becomes a feed of 16 steps, the other 5 lead the last band.
    std::vector<std::uint8_t> rows{0x80};
    rows.resize(21, 0x00);
    rows.push_back(0x80);
    EXPECT_EQ(Job(options, rows),
              "1B 40 1B 33 10 1B 2A 01 08 00 80 00 00 00 00 00 00 00 0A "
              "1B 4A 10 1B 2A 01 08 00 04 00 00 00 00 00 00 00 0A 1B 4A 39");
}

}  // namespace
