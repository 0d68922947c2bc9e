// libFuzzer target: the virtual printer's interpreter and renderer take any byte stream, in
// pieces of any size, without a crash, a leak, a hang or unbounded memory.
//
// The first byte chooses how the rest arrives: bit 7 the 58 mm model instead of 80 mm, the low
// seven bits the size of each piece (0: all at once).
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "tools/virtual-printer/escpos_interpreter.h"
#include "tools/virtual-printer/receipt_renderer.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Text is drawn with Qt's fonts, which need a (screenless) GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int paperDots = (data[0] & 0x80) ? 384 : 576;
    const std::size_t piece = data[0] & 0x7F;
    ++data;
    --size;

    PrinterConditions conditions;
    PrinterMemory memory;
    memory.paperDots = paperDots;
    ReceiptRenderer paper(paperDots);
    EscPosInterpreter interpreter(paper, memory, conditions);
    std::size_t offset = 0;
    while (offset < size) {
        const std::size_t count = piece == 0 ? size - offset : std::min(piece, size - offset);
        interpreter.feed(data + offset, count);
        offset += count;
        // The data of a refused command is skipped as a connection would skip it.
        offset += std::min(interpreter.takeSkip(), size - offset);
        // What waits for more must stay bounded, whatever came.
        if (interpreter.pendingBytes() > kMaxCommandBytes) {
            std::abort();
        }
        interpreter.takeEvents();
        interpreter.takeReply();
        paper.takeReceipts();
    }
    interpreter.flush();
    paper.finish();
    paper.takeReceipts();
    interpreter.takeEvents();
    return 0;
}
