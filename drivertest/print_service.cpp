#include "drivertest/print_service.h"

#include <cups/cups.h>

#include <QFile>

namespace {

const char* SidesOption(QPrinter::DuplexMode duplex) {
    switch (duplex) {
        case QPrinter::DuplexNone:
            return "one-sided";
        case QPrinter::DuplexLongSide:
            return "two-sided-long-edge";
        case QPrinter::DuplexShortSide:
            return "two-sided-short-edge";
        case QPrinter::DuplexAuto:
            break;
    }
    return nullptr;
}

}  // namespace

PrintResult SubmitPrintJob(const PrintJob& job) {
    cups_option_t* options = nullptr;
    int count = 0;
    count = cupsAddOption("copies", QByteArray::number(qMax(1, job.copies)).constData(), count,
                          &options);
    if (const char* sides = SidesOption(job.duplex)) {
        count = cupsAddOption("sides", sides, count, &options);
    }
    PrintResult result;
    result.jobId = cupsPrintFile2(CUPS_HTTP_DEFAULT, job.printerName.toUtf8().constData(),
                                  QFile::encodeName(job.file).constData(),
                                  job.title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (result.jobId <= 0) {
        result.jobId = 0;
        result.error = QString::fromUtf8(cupsLastErrorString());
    }
    return result;
}
