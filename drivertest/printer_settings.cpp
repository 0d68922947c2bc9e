#include "drivertest/printer_settings.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "drivertest/app_printer.h"

CPrinterSettings::CPrinterSettings() : m_strPrinterName(QString::fromUtf8(kPrinterNotSet)) {}

CPrinterSettings::~CPrinterSettings() {
    RestoreAppPrinter();
}

std::unique_ptr<QPrinter> CPrinterSettings::CopyHandle(const QPrinter* printer) {
    if (!printer) {
        return nullptr;
    }
    auto copy = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(printer->printerName()),
                                           QPrinter::HighResolution);
    copy->setPageLayout(printer->pageLayout());
    copy->setCopyCount(printer->copyCount());
    copy->setCollateCopies(printer->collateCopies());
    copy->setDuplex(printer->duplex());
    copy->setColorMode(printer->colorMode());
    copy->setFullPage(printer->fullPage());
    return copy;
}

void CPrinterSettings::LoadDefaultPrinter() {
    const std::shared_ptr<QPrinter> defaults = AppPrinterDefaults();
    if (!defaults) {
        return;
    }
    m_printer = CopyHandle(defaults.get());
    GetPrinterName();
}

QString CPrinterSettings::GetPrinterName() {
    const QString name = m_printer ? m_printer->printerName() : QString();
    m_strPrinterName = name.isEmpty() ? QString::fromUtf8(kPrinterNotSet) : name;
    return m_strPrinterName;
}

bool CPrinterSettings::ChoosePrinter(const QString& printerName) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        return false;
    }
    m_printer = std::make_shared<QPrinter>(info, QPrinter::HighResolution);
    GetPrinterName();
    return true;
}

void CPrinterSettings::SelectAsAppPrinter() {
    // Selected twice, the application's own printer is still the one to give back.
    if (!m_saved) {
        m_saved = AppPrinterDefaults();
    }
    SelectAppPrinter(m_printer);
}

void CPrinterSettings::RestoreAppPrinter() {
    if (!m_saved) {
        return;
    }
    std::shared_ptr<QPrinter> saved = std::move(*m_saved);
    m_saved.reset();
    if (saved) {
        SelectAppPrinter(std::move(saved));
    } else {
        // The application had no printer: it follows the system's default again.
        ResetAppPrinter();
    }
}
