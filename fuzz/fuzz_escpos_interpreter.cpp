// libFuzzer target: the virtual printer's interpreter and renderer take any byte stream, in
// pieces of any size, without a crash, a leak, a hang or unbounded memory.
//
// The first byte chooses the model and how the rest arrives: bit 7 the 58 mm model, else bit 6
// the 76 mm impact model, else 80 mm; the low six bits the size of each piece (0: all at once).
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "tools/virtual-printer/escpos_interpreter.h"
#include "tools/virtual-printer/model_profile.h"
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
    const int model = (data[0] & 0x80) ? 58 : (data[0] & 0x40) ? 76 : 80;
    const int paperDots = ProfileForModel(model)->paperDots;
    const std::size_t piece = data[0] & 0x3F;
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
