// How many receipts the virtual printer renders per second: a 40-line text receipt (with a bold
// double-size heading and Chinese lines) under a stored NV logo and over a QR code, the bytes
// fed to the interpreter and drawn onto paper; and the same with the PNG the printer writes,
// against only reading the same bytes from a file.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryFile>

#include "core/ansi_text.h"
#include "tools/virtual-printer/escpos_interpreter.h"
#include "tools/virtual-printer/receipt_png.h"
#include "tools/virtual-printer/receipt_renderer.h"

namespace {

void Append(Bytes& bytes, const QByteArray& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// A 256 x 96 logo: a frame and diagonal stripes, stored as NV image 1.
QImage Logo() {
    QImage logo(256, 96, QImage::Format_Mono);
    logo.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const bool frame = x < 4 || y < 4 || x >= 252 || y >= 92;
            logo.setPixel(x, y, frame || (x + y) % 16 < 5 ? 1 : 0);
        }
    }
    return logo;
}

Bytes ReceiptBytes() {
    Bytes bytes{0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1C, 0x70, 0x01, 0x30};  // centred logo
    Append(bytes, QByteArray("\x1B\x45\x01\x1D\x21\x11", 6));
    Append(bytes, "CORNER SHOP\n");
    Append(bytes, QByteArray("\x1B\x45\x00\x1D\x21\x00\x1B\x61\x00", 9));
    for (int line = 0; line < 40; ++line) {
        const QString text = line % 5 == 4
                                 ? QStringLiteral("茶叶蛋 x%1          %2.50\n")
                                 : QStringLiteral("Item %1 ......................  %2.50\n");
        const Bytes ansi = ToAnsiBytes(text.arg(line + 1).arg(line + 3));
        bytes.insert(bytes.end(), ansi.begin(), ansi.end());
    }
    const QByteArray url = "https://example.test/receipt/000123456789";
    const int k = static_cast<int>(url.size()) + 3;
    Append(bytes, QByteArray("\x1B\x61\x01\x1D\x28\x6B\x03\x00\x31\x43\x05", 11));
    Append(bytes, QByteArray("\x1D\x28\x6B\x03\x00\x31\x45\x31", 8));
    Append(bytes, QByteArray("\x1D\x28\x6B", 3));
    bytes.push_back(static_cast<std::uint8_t>(k & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(k >> 8));
    Append(bytes, QByteArray("\x31\x50\x30", 3) + url);
    Append(bytes, QByteArray("\x1D\x28\x6B\x03\x00\x31\x51\x30\x1D\x56\x41\x10", 12));
    return bytes;
}

void RenderReceipts(benchmark::State& state, bool encode) {
    const Bytes bytes = ReceiptBytes();
    PrinterConditions conditions;
    PrinterMemory memory;
    memory.nvImages[1] = Logo();
    ReceiptRenderer paper(576);
    EscPosInterpreter interpreter(paper, memory, conditions);
    std::int64_t pngBytes = 0;
    for (auto _ : state) {
        interpreter.feed(bytes);
        interpreter.takeEvents();
        std::vector<QImage> receipts = paper.takeReceipts();
        if (receipts.size() != 1) {
            state.SkipWithError("the receipt did not end at its cut");
            break;
        }
        if (encode) {
            QBuffer png;
            png.open(QIODevice::WriteOnly);
            WriteReceiptPng(receipts.front(), &png);
            pngBytes += png.size();
        }
        benchmark::DoNotOptimize(receipts);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["receipts/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (encode && state.iterations() > 0) {
        state.counters["png_bytes"] = static_cast<double>(pngBytes / state.iterations());
    }
}

// The reference: only reading the receipt's bytes from a file, as render does before printing.
void BM_ReadBytes(benchmark::State& state) {
    const Bytes bytes = ReceiptBytes();
    QTemporaryFile file;
    file.open();
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.flush();
    for (auto _ : state) {
        QFile again(file.fileName());
        again.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(again.readAll());
    }
    state.counters["receipts/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderReceipt(benchmark::State& state) {
    RenderReceipts(state, false);
}

void BM_RenderAndWritePng(benchmark::State& state) {
    RenderReceipts(state, true);
}

BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RenderReceipt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderAndWritePng)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Text is drawn with Qt's fonts, which need a (screenless) GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
