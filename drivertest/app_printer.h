#pragma once

// The application's current printer: the printer a print job of the program uses unless the
// job brings its own. It is the system's default printer, read from the print service when
// first asked for, until a printer is selected. Interface thread only.

#include <memory>

class QPrinter;

// The current printer; when none has been selected yet, the system's default printer, which
// then stays the current one. nullptr when the print service knows no printer.
std::shared_ptr<QPrinter> AppPrinterDefaults();

// Makes `printer` the current printer (nullptr: no printer). The printer is shared, not copied:
// its owner keeps it alive as long as it is selected or hands it over.
void SelectAppPrinter(std::shared_ptr<QPrinter> printer);

// Forgets the selection: the next AppPrinterDefaults() reads the system's default again.
void ResetAppPrinter();

// A new printer set up like the current one (nullptr when there is none), for one print job.
std::unique_ptr<QPrinter> CreateAppPrinter();
