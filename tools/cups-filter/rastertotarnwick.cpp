// rastertotarnwick: CUPS raster pages to receipt printer commands, band by band, so that the
// memory it takes does not grow with the length of the page.
//
//     rastertotarnwick job user title copies options [file]

#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "graphics/dither.h"
#include "graphics/raster_job_writer.h"
#include "tools/cups-filter/raster_page_format.h"

namespace {

struct RasterCloser {
    void operator()(cups_raster_t* raster) const { cupsRasterClose(raster); }
};

bool g_writeFailed = false;

void WriteOut(const Bytes& bytes) {
    if (!g_writeFailed && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        g_writeFailed = true;
    }
}

// Reads and prints one page whose header is valid; false when its rows are cut short.
bool PrintPage(cups_raster_t* raster, const cups_page_header2_t& header, RasterJobWriter& writer) {
    writer.beginPage(int(header.cupsWidth));
    std::vector<unsigned char> row(header.cupsBytesPerLine);
    std::vector<unsigned char> dots(std::size_t(writer.bytesPerRow()));
    RowDitherer ditherer(DitherFromHeader(header), int(header.cupsWidth));
    for (unsigned y = 0; y < header.cupsHeight; ++y) {
        if (cupsRasterReadPixels(raster, row.data(), header.cupsBytesPerLine) !=
            header.cupsBytesPerLine) {
            return false;
        }
        if (RasterRowIsPacked(header)) {
            RasterRowToDots(header, row.data(), dots.data());
        } else {
            RasterRowToGrey(header, row.data(), row.data());
            ditherer.ditherRow(row.data(), dots.data());
        }
        writer.addRow(dots.data());
    }
    writer.endPage();
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 6 || argc > 7) {
        std::fputs("Usage: rastertotarnwick job user title copies options [file]\n", stderr);
        return 1;
    }
    int fd = 0;
    if (argc == 7 && (fd = open(argv[6], O_RDONLY)) < 0) {
        std::perror("ERROR: cannot open the raster file");
        return 1;
    }
    std::unique_ptr<cups_raster_t, RasterCloser> raster(cupsRasterOpen(fd, CUPS_RASTER_READ));
    if (!raster) {
        std::fputs("ERROR: the input is no CUPS raster stream\n", stderr);
        return 1;
    }
    cups_page_header2_t header;
    std::unique_ptr<RasterJobWriter> writer;
    int page = 0;
    while (cupsRasterReadHeader2(raster.get(), &header)) {
        ++page;
        const std::string problem = RasterFormatProblem(header);
        if (!problem.empty()) {
            std::fprintf(stderr, "ERROR: page %d cannot be printed: %s\n", page, problem.c_str());
            return 1;
        }
        if (!writer) {
            // The job's options are those of its first page.
            writer = std::make_unique<RasterJobWriter>(RasterOptionsFromHeader(header), WriteOut);
            writer->beginJob();
        }
        std::fprintf(stderr, "INFO: printing page %d\n", page);
        if (!PrintPage(raster.get(), header, *writer)) {
            std::fprintf(stderr, "ERROR: page %d is cut short: fewer rows than its %u\n", page,
                         header.cupsHeight);
            std::fflush(stdout);
            return 1;
        }
        std::fprintf(stderr, "PAGE: %d 1\n", page);
    }
    if (page == 0) {
        std::fputs("ERROR: no page in the raster stream (an empty or broken header)\n", stderr);
        return 1;
    }
    writer->endJob();
    if (std::fflush(stdout) != 0 || g_writeFailed) {
        std::fputs("ERROR: cannot send to the printer\n", stderr);
        return 1;
    }
    return 0;
}
