#include "drivertest/driver_test_print.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

const QStringList& DriverTestLines() {
    static const QStringList lines{
        QString::fromUtf8("恭喜！"),
        QString::fromUtf8("如果正确打印该信息，"),
        QString::fromUtf8("则说明打印机的驱动已经正确安装!"),
        QString::fromUtf8("驱动测试完成!"),
        QStringLiteral("   "),
        QStringLiteral("   "),
        QStringLiteral("   "),
    };
    return lines;
}

void DrawDriverTestLines(QPainter& painter) {
    const QFontMetrics metrics = painter.fontMetrics();
    // A font may report a negative leading; lines never overlap.
    const int step = metrics.height() + qMax(0, metrics.leading());
    int y = 0;
    for (const QString& line : DriverTestLines()) {
        painter.drawText(0, y + metrics.ascent(), line);
        y += step;
    }
}

PrintResult PrintDriverTest(const QPrinter& printer, const QString& docName, int pages) {
    PrintResult result;
    if (printer.printerName().isEmpty()) {
        result.error = QStringLiteral("no printer");
        return result;
    }
    // The page is drawn into a PDF, which the print service converts for the printer's driver.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("driver-test.pdf"));
    {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(file);
        pdf.setPageLayout(printer.pageLayout());
        pdf.setFullPage(printer.fullPage());
        pdf.setDocName(docName);
        pdf.setCreator(QStringLiteral("Tarnwick"));
        QPainter painter;
        if (!dir.isValid() || !painter.begin(&pdf)) {
            result.error = QStringLiteral("the page could not be drawn");
            return result;
        }
        for (int page = 0; page < pages; ++page) {
            if (page > 0) {
                pdf.newPage();
            }
            DrawDriverTestLines(painter);
        }
        if (!painter.end()) {
            result.error = QStringLiteral("the page could not be drawn");
            return result;
        }
    }
    PrintJob job;
    job.printerName = printer.printerName();
    job.file = file;
    job.title = docName;
    job.copies = printer.copyCount();
    job.duplex = printer.duplex();
    return SubmitPrintJob(job);
}
