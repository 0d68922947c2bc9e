#include "drivertest/app_printer.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

#include "drivertest/printer_settings.h"

namespace {

// Unset: not read from the print service yet. Set to nullptr: no printer.
std::optional<std::shared_ptr<QPrinter>> g_current;

}  // namespace

std::shared_ptr<QPrinter> AppPrinterDefaults() {
    if (!g_current) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            // Nothing is remembered: a printer installed later is found at the next call.
            return nullptr;
        }
        g_current = std::make_shared<QPrinter>(info, QPrinter::HighResolution);
    }
    return *g_current;
}

void SelectAppPrinter(std::shared_ptr<QPrinter> printer) {
    g_current = std::move(printer);
}

void ResetAppPrinter() {
    g_current.reset();
}

std::unique_ptr<QPrinter> CreateAppPrinter() {
    const std::shared_ptr<QPrinter> current = g_current ? *g_current : AppPrinterDefaults();
    return CPrinterSettings::CopyHandle(current.get());
}
