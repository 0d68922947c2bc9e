#pragma once

// Bytes printed by a fresh interpreter onto the real renderer: the receipt they make, and
// helpers to decode the codes on it.

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "tools/virtual-printer/escpos_interpreter.h"
#include "tools/virtual-printer/receipt_renderer.h"

struct PrintedReceipt {
    QImage picture;
    QString transcript;
};

inline PrintedReceipt PrintReceipt(const Bytes& bytes, int paperDots = 576,
                                   bool startsInChinese = true) {
    ReceiptRenderer paper(paperDots);
    PrinterMemory memory;
    memory.paperDots = paperDots;
    memory.startsInChinese = startsInChinese;
    PrinterConditions conditions;
    EscPosInterpreter interpreter(paper, memory, conditions);
    interpreter.feed(bytes);
    interpreter.flush();
    paper.finish();
    const std::vector<QImage> receipts = paper.takeReceipts();
    const std::vector<QString> transcripts = paper.takeTranscripts();
    if (receipts.empty()) {
        return {};
    }
    return {receipts.front(), transcripts.front()};
}

// What a reader prints for the picture, a line per symbol, in order; the picture is saved as
// a gray PGM with a white margin first.
inline QStringList DecodeWith(const QString& program, const QStringList& arguments,
                              const QImage& picture) {
    QTemporaryDir dir;
    QImage framed(picture.width() + 64, picture.height() + 64, QImage::Format_Grayscale8);
    framed.fill(Qt::white);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            framed.scanLine(y + 32)[x + 32] = static_cast<uchar>(qGray(picture.pixel(x, y)));
        }
    }
    const QString path = dir.filePath(QStringLiteral("receipt.pgm"));
    framed.save(path, "PGM");
    QProcess process;
    process.start(program, arguments + QStringList{path});
    if (!process.waitForFinished(60000)) {
        return {QStringLiteral("(reader did not finish)")};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}
