#pragma once

// Bytes printed on a real renderer, and where the ink landed on the paper.

#include <QImage>
#include <QRect>

#include "tests/virtual_printer/interpreter_rig.h"
#include "tools/virtual-printer/escpos_interpreter.h"
#include "tools/virtual-printer/receipt_renderer.h"

inline constexpr int kPaper = 576;

struct Printed {
    QImage receipt;  // null when nothing was printed
    QString transcript;
};

// What the bytes print on 80 mm paper, up to the end of the stream.
inline Printed PrintOnPaper(const Bytes& bytes) {
    ReceiptRenderer paper(kPaper);
    PrinterMemory memory;
    PrinterConditions conditions;
    EscPosInterpreter interpreter(paper, memory, conditions);
    interpreter.feed(bytes);
    interpreter.flush();
    paper.finish();
    auto receipts = paper.takeReceipts();
    auto transcripts = paper.takeTranscripts();
    if (receipts.empty()) {
        return {};
    }
    return {receipts.front(), transcripts.front()};
}

inline QImage Render(const char* bytes) {
    return PrintOnPaper(Hex(bytes)).receipt;
}

inline bool Inked(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// The smallest rectangle holding every inked dot of the rows [top, bottom).
inline QRect InkBox(const QImage& image, int top = 0, int bottom = -1) {
    QRect box;
    for (int y = top; y < (bottom < 0 ? image.height() : bottom); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Inked(image, x, y)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

inline int InkCount(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += Inked(image, x, y);
        }
    }
    return count;
}
