// The print filter against CUPS's own rasterising: processor time of rastertotarnwick for a
// receipt page (text, a QR code, a grey gradient) against pdftoraster and gstoraster making the
// raster of that page; and the filter's peak memory for a 20 cm and a 5 m page.
//
//     bench_cups_filter [RUNS]
//
// Prints RESULT lines: cups_filter_cpu_ms, cups_pdftoraster_cpu_ms, cups_gstoraster_cpu_ms,
// cups_filter_ratio (against the faster of the two), cups_filter_peak_kib_20cm / _5m and
// cups_filter_memory_ratio.
#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/child_run.h"

namespace {

const char* const kCupsFilters = "/usr/lib/cups/filter";

void MakePage(const QString& path) {
    QPdfWriter pdf(path);
    pdf.setResolution(203);
    pdf.setPageSize(QPageSize(QSizeF(204.3, 566.93), QPageSize::Point, QStringLiteral("roll"),
                              QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&pdf);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    painter.setFont(font);
    for (int line = 0; line < 20; ++line) {
        painter.drawText(10, 40 + line * 30,
                         QStringLiteral("Item %1 ........ %2.50").arg(line).arg(line * 3));
    }
    for (int y = 0; y < 29; ++y) {
        for (int x = 0; x < 29; ++x) {
            if ((x * 7 + y * 13) % 3 == 0 || x < 7 || y < 7) {
                painter.fillRect(QRect(150 + x * 6, 680 + y * 6, 6, 6), Qt::black);
            }
        }
    }
    QLinearGradient gradient(0, 0, 576, 0);
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(QRect(0, 900, 576, 400), gradient);
}

// A page of `rows` 8-bit grey rows, 576 wide, that the filter dithers (Floyd-Steinberg).
bool WriteLongPage(const std::string& path, unsigned rows) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_WRITE_COMPRESSED);
    cups_page_header2_t header{};
    header.cupsWidth = 576;
    header.cupsHeight = rows;
    header.cupsBitsPerColor = header.cupsBitsPerPixel = 8;
    header.cupsBytesPerLine = 576;
    header.cupsColorSpace = CUPS_CSPACE_W;
    header.HWResolution[0] = header.HWResolution[1] = 203;
    header.cupsInteger[0] = 1;
    header.cupsInteger[4] = 1;
    header.cupsInteger[6] = 1;
    bool ok = cupsRasterWriteHeader2(raster, &header);
    std::vector<unsigned char> row(576);
    for (unsigned y = 0; ok && y < rows; ++y) {
        for (unsigned x = 0; x < 576; ++x) {
            row[x] = static_cast<unsigned char>((x + y) % 256);
        }
        ok = cupsRasterWritePixels(raster, row.data(), 576) == 576;
    }
    cupsRasterClose(raster);
    ::close(fd);
    return ok;
}

double MedianCpu(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 int runs, std::string* out = nullptr) {
    std::vector<double> cpu;
    for (int i = 0; i < runs; ++i) {
        bench::ChildRun run = bench::RunChild(argv, env);
        if (!run.started || run.exitCode != 0) {
            std::fprintf(stderr, "%s failed\n", argv[0].c_str());
            return -1;
        }
        cpu.push_back(run.cpuMs);
        if (out) {
            *out = std::move(run.out);
        }
    }
    return bench::Median(cpu);
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string ppd = bench::ProgramDir() + "/../ppd/tarnwick-pos80.ppd";
    const std::string filter = bench::ProgramDir() + "/rastertotarnwick";
    const std::string pdf = folder + "/page.pdf";
    MakePage(QString::fromStdString(pdf));
    const std::vector<std::string> env{"PPD=" + ppd};
    const std::vector<std::string> job{"1", "user", "page", "1", ""};

    std::string raster;
    const auto rasteriser = [&](const char* name, std::string* out) {
        std::vector<std::string> command{std::string(kCupsFilters) + "/" + name};
        command.insert(command.end(), job.begin(), job.end());
        command.push_back(pdf);
        return MedianCpu(command, env, runs, out);
    };
    const double poppler = rasteriser("pdftoraster", &raster);
    const double ghostscript = rasteriser("gstoraster", nullptr);
    const std::string rasterFile = folder + "/page.ras";
    {
        QFile file(QString::fromStdString(rasterFile));
        file.open(QIODevice::WriteOnly);
        file.write(raster.data(), qint64(raster.size()));
    }
    std::vector<std::string> command{filter};
    command.insert(command.end(), job.begin(), job.end());
    command.push_back(rasterFile);
    const double ours = MedianCpu(command, env, runs);
    std::printf("RESULT cups_filter_cpu_ms %.2f\n", ours);
    std::printf("RESULT cups_pdftoraster_cpu_ms %.2f\n", poppler);
    std::printf("RESULT cups_gstoraster_cpu_ms %.2f\n", ghostscript);
    const double reference = std::min(poppler, ghostscript);
    if (ours >= 0 && reference > 0) {
        std::printf("RESULT cups_filter_ratio %.4f\n", ours / reference);
    }

    // The peak as GNU time reports it for the filter alone: a child spawned from this process
    // would count this process's memory at the spawn as its own.
    long peaks[2] = {0, 0};
    const unsigned rows[2] = {1598, 39961};  // 20 cm and 5 m at 203 dpi
    const std::string peakFile = folder + "/peak.txt";
    for (int i = 0; i < 2; ++i) {
        const std::string file = folder + "/long.ras";
        if (!WriteLongPage(file, rows[i])) {
            return 1;
        }
        std::vector<std::string> timed{"/usr/bin/time", "-f", "%M", "-o", peakFile};
        timed.insert(timed.end(), command.begin(), command.end() - 1);
        timed.push_back(file);
        for (int run = 0; run < runs; ++run) {
            bench::RunChild(timed, env);
            QFile result(QString::fromStdString(peakFile));
            result.open(QIODevice::ReadOnly);
            peaks[i] = std::max(peaks[i], result.readAll().trimmed().toLong());
        }
    }
    std::printf("RESULT cups_filter_peak_kib_20cm %ld\n", peaks[0]);
    std::printf("RESULT cups_filter_peak_kib_5m %ld\n", peaks[1]);
    if (peaks[0] > 0) {
        std::printf("RESULT cups_filter_memory_ratio %.4f\n", double(peaks[1]) / double(peaks[0]));
    }
    return 0;
}
