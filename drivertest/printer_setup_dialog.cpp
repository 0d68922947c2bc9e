// The part of CPrinterSettings that opens a window: the system's print dialog.
#include <QPrinter>

#include "drivertest/printer_settings.h"
#include "ui/ui_service.h"

QString CPrinterSettings::PrinterSetup(QWidget* parent) {
    // The dialog works on a copy: Cancel leaves the held printer as it was.
    std::unique_ptr<QPrinter> choice =
        m_printer ? CopyHandle(m_printer.get()) : std::make_unique<QPrinter>();
    if (RunPrintDialog(parent, *choice)) {
        m_printer = std::move(choice);
    }
    return GetPrinterName();
}
