// rastertotarnwick run as CUPS runs it, on raster streams written here: the commands of good
// pages, and a clear error (never a crash or a huge allocation) for hostile or cut-short ones.
#include <cups/raster.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>

#include "tests/support/hex_text.h"

namespace {

cups_page_header2_t Header(unsigned width, unsigned height, unsigned bits,
                           cups_cspace_t space = CUPS_CSPACE_K) {
    cups_page_header2_t header;
    std::memset(&header, 0, sizeof header);
    header.cupsWidth = width;
    header.cupsHeight = height;
    header.cupsBitsPerColor = bits;
    header.cupsBitsPerPixel = bits;
    header.cupsBytesPerLine = (width * bits + 7) / 8;
    header.cupsColorSpace = space;
    header.cupsColorOrder = CUPS_ORDER_CHUNKED;
    header.HWResolution[0] = header.HWResolution[1] = 203;
    header.cupsInteger[0] = 1;  // cut after each page
    header.cupsInteger[4] = 1;  // blank rows as feeds
    return header;
}

// An uncompressed version 3 stream in this machine's byte order: the header as it is in
// memory, then the rows as given, whatever the header says (that is the point of some tests).
QByteArray Stream(const cups_page_header2_t& header, const QByteArray& rows) {
    const std::uint32_t sync = 0x52615333;  // "RaS3"
    return QByteArray(reinterpret_cast<const char*>(&sync), sizeof sync) +
           QByteArray(reinterpret_cast<const char*>(&header), sizeof header) + rows;
}

// The same as a compressed version 2 stream (only the sync word differs at the header).
QByteArray Compressed(QByteArray stream) {
    const std::uint32_t sync = 0x52615332;  // "RaS2"
    stream.replace(0, 4, QByteArray(reinterpret_cast<const char*>(&sync), sizeof sync));
    return stream;
}

struct FilterRun {
    int exit = -1;
    QString out;  // as hex
    QString err;
};

// The sanitizers reserve terabytes of address space for their shadow memory; there they watch
// the allocations themselves instead of a limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
const char* const kLimit = "";
#else
const char* const kLimit = "ulimit -v 100000; ";
#endif

// Runs the filter on the stream under a 100 MB address-space limit, so that a header which
// makes it allocate for its claimed size fails instead of passing on a big machine.
FilterRun RunFilter(const QByteArray& stream) {
    QTemporaryDir dir;
    QFile input(dir.filePath(QStringLiteral("page.ras")));
    input.open(QIODevice::WriteOnly);
    input.write(stream);
    input.close();
    QProcess filter;
    filter.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QString::fromLatin1(kLimit) + QStringLiteral("exec \"$0\" \"$@\""),
         QCoreApplication::applicationDirPath() + QStringLiteral("/rastertotarnwick"),
         QStringLiteral("7"), QStringLiteral("user"), QStringLiteral("title"), QStringLiteral("1"),
         QString(), input.fileName()});
    filter.waitForFinished(30000);
    return {filter.exitStatus() == QProcess::NormalExit ? filter.exitCode() : -1,
            HexText(filter.readAllStandardOutput()),
            QString::fromUtf8(filter.readAllStandardError())};
}

TEST(RasterToTarnwick, PrintsOneAndEightBitPagesInEveryGreyEncoding) {
    struct Case {
        const char* what;
        cups_page_header2_t header;
        QByteArray rows;
        QString out;
    };
    const QString cut = QStringLiteral("1D 56 42 00");
    auto floyd = Header(8, 1, 8, CUPS_CSPACE_W);
    floyd.cupsInteger[6] = 1;
    const Case cases[] = {
        // Dots 0-7 and 15, a blank row, dot 11; the four padding bits of a 12-dot row are
        // no dots, whatever the raster holds there.
        {"1-bit black", Header(12, 3, 1), QByteArray::fromHex("FF010000001F"),
         "1B 40 1D 76 30 00 02 00 01 00 FF 00 1B 4A 01 1D 76 30 00 02 00 01 00 00 10 " + cut},
        {"1-bit white", Header(12, 3, 1, CUPS_CSPACE_W), QByteArray::fromHex("00FEFFFFFFE0"),
         "1B 40 1D 76 30 00 02 00 01 00 FF 00 1B 4A 01 1D 76 30 00 02 00 01 00 00 10 " + cut},
        {"8-bit black ink, threshold", Header(8, 1, 8), QByteArray::fromHex("FF7F80000000FF00"),
         "1B 40 1D 76 30 00 01 00 01 00 A2 " + cut},
        {"8-bit white, Floyd-Steinberg", floyd, QByteArray(8, char(128)),
         "1B 40 1D 76 30 00 01 00 01 00 55 " + cut},
    };
    for (const Case& c : cases) {
        const FilterRun run = RunFilter(Stream(c.header, c.rows));
        EXPECT_EQ(run.exit, 0) << c.what << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.what;
        EXPECT_TRUE(run.err.contains("PAGE: 1 1")) << c.what;
    }
}

TEST(RasterToTarnwick, HostileOrCutShortInputGivesAClearError) {
    struct Case {
        const char* what;
        QByteArray stream;
        const char* error;
    };
    auto wide = Header(2000000000, 1, 1);
    auto colour = Header(8, 1, 8, CUPS_CSPACE_RGB);
    colour.cupsBitsPerPixel = 24;
    colour.cupsBytesPerLine = 24;
    auto deep = Header(8, 1, 16);
    auto tall = Header(576, 4000000000u, 1);
    const QByteArray row(72, '\xFF');
    const Case cases[] = {
        {"width of two billion dots", Stream(wide, row), "page 1 cannot be printed: width"},
        // Compressed, libcups sizes its own row buffer from the header before the filter sees
        // it: that allocation fails and the stream reads as having no page.
        {"compressed, width of two billion dots", Compressed(Stream(wide, row)), "ERROR: "},
        {"colour", Stream(colour, QByteArray(24, 0)), "not grey"},
        {"16 bits", Stream(deep, QByteArray(16, 0)), "16 bits per pixel"},
        {"rows cut short", Stream(tall, row + row), "page 1 is cut short"},
        {"header cut short", Stream(Header(8, 1, 1), {}).left(300), "no page"},
        {"empty input", QByteArray(), "no CUPS raster stream"},
        {"not raster", QByteArray("%PDF-1.4\n"), "no CUPS raster stream"},
    };
    for (const Case& c : cases) {
        const FilterRun run = RunFilter(c.stream);
        EXPECT_EQ(run.exit, 1) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("ERROR: ")) << c.what;
        EXPECT_TRUE(run.err.contains(c.error)) << c.what << ": " << run.err.toStdString();
    }
}

}  // namespace
