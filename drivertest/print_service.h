#pragma once

// Handing a finished document to the system's print service (CUPS: the server CUPS_SERVER
// names, else the local one).

#include <QPrinter>
#include <QString>

struct PrintJob {
    QString printerName;  // the print service's name of the queue
    QString file;         // the document (PDF)
    QString title;        // the job's name in the queue
    int copies = 1;
    QPrinter::DuplexMode duplex = QPrinter::DuplexAuto;  // DuplexAuto: the printer's default
};

struct PrintResult {
    int jobId = 0;  // 0 when the print service did not take the job
    QString error;  // the print service's reason when it did not
};

PrintResult SubmitPrintJob(const PrintJob& job);
