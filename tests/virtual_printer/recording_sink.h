#pragma once

// A paper that writes down what it was asked to print, one line of text per operation.

#include <QStringList>

#include "tools/virtual-printer/paper_sink.h"

class RecordingSink : public PaperSink {
public:
    void printLine(const PrintLine& line) override {
        QString text;
        for (const PrintCell& cell : line.cells) {
            text += cell.text;
        }
        ops << QStringLiteral("line %1 align %2 w%3 h%4%5")
                   .arg(text)
                   .arg(static_cast<int>(line.align))
                   .arg(line.cells.empty() ? 1 : line.cells.front().style.widthScale)
                   .arg(line.cells.empty() ? 1 : line.cells.front().style.heightScale)
                   .arg(line.cells.empty() || !line.cells.front().style.bold ? "" : " bold");
    }
    void feed(int dots) override { ops << QStringLiteral("feed %1").arg(dots); }
    void printImage(const QImage& image, Align) override {
        ops << QStringLiteral("image %1x%2").arg(image.width()).arg(image.height());
    }
    void printBarcode(const BarcodeRequest& request, Align) override {
        ops << QStringLiteral("barcode %1 %2")
                   .arg(request.system)
                   .arg(QString::fromLatin1(reinterpret_cast<const char*>(request.data.data()),
                                            static_cast<qsizetype>(request.data.size())));
    }
    void printQr(const QrRequest& request, Align) override {
        ops << QStringLiteral("qr %1 %2 %3")
                   .arg(request.moduleSize)
                   .arg(QChar(request.level))
                   .arg(QString::fromUtf8(reinterpret_cast<const char*>(request.data.data()),
                                          static_cast<qsizetype>(request.data.size())));
    }
    void cut(bool partial) override { ops << (partial ? "partial cut" : "full cut"); }
    void printPage(const Page& page) override {
        ops << QStringLiteral("page %1,%2 %3x%4 direction %5, %6 placed")
                   .arg(page.x)
                   .arg(page.y)
                   .arg(page.width)
                   .arg(page.height)
                   .arg(page.direction)
                   .arg(page.placements.size());
    }

    QStringList ops;
};
