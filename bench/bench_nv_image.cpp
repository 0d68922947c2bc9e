// The NV bit image of a big picture against decoding the same bitmap file with QImage, in the
// same run: the conversion should cost less than the decoding. Prints the ratio per size.
//
//     build/bench/bench_nv_image [--benchmark_repetitions=N]
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QMap>
#include <cstdio>

#include "graphics/nv_image.h"

namespace {

// A 24-bit bitmap file of a picture with text-like strokes, greys and colours.
const QByteArray& BitmapFile(int width, int height) {
    static QMap<QPair<int, int>, QByteArray> files;
    QByteArray& file = files[{width, height}];
    if (file.isEmpty()) {
        QImage image(width, height, QImage::Format_RGB888);
        for (int y = 0; y < height; ++y) {
            uchar* line = image.scanLine(y);
            for (int x = 0; x < width; ++x) {
                const int v = (x * 7 + y * 13) ^ (x * y);
                line[3 * x] = uchar(v);
                line[3 * x + 1] = uchar(v >> 3);
                line[3 * x + 2] = uchar(v >> 5);
            }
        }
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
    }
    return file;
}

void BM_DecodeBmp(benchmark::State& state) {
    const QByteArray& file = BitmapFile(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        QImage image;
        image.loadFromData(file, "BMP");
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_NvConversion(benchmark::State& state) {
    QImage image;
    image.loadFromData(BitmapFile(int(state.range(0)), int(state.range(1))), "BMP");
    for (auto _ : state) {
        const Bytes bytes = NvBitImageCommand(image);
        benchmark::DoNotOptimize(bytes.data());
    }
}

BENCHMARK(BM_DecodeBmp)->Args({576, 4000})->Args({4096, 4096})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NvConversion)->Args({576, 4000})->Args({4096, 4096})->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean") {
                times[QString::fromStdString(run.benchmark_name())] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    QMap<QString, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* size : {"576/4000", "4096/4096"}) {
        const double decode = reporter.times.value(QStringLiteral("BM_DecodeBmp/%1").arg(size));
        const double convert = reporter.times.value(QStringLiteral("BM_NvConversion/%1").arg(size));
        if (decode > 0 && convert > 0) {
            std::printf("%-10s NV conversion / BMP decoding = %.2f\n", size, convert / decode);
        }
    }
    benchmark::Shutdown();
    return 0;
}
