#pragma once

// One printer's choice for print jobs: the printer's name and its settings (page layout,
// copies, two-sided mode, ...) as a QPrinter. For the length of a print job the held printer can
// be made the application's current printer (app_printer.h) and the previous one given back.

#include <QString>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// Shown as the printer's name when no printer is held.
inline constexpr char kPrinterNotSet[] = "printer not set...";

class CPrinterSettings {
public:
    CPrinterSettings();
    // Gives the application its printer back if this one is still selected.
    ~CPrinterSettings();
    CPrinterSettings(const CPrinterSettings&) = delete;
    CPrinterSettings& operator=(const CPrinterSettings&) = delete;

    // A new printer with the same name and settings as `printer`; nullptr for nullptr.
    static std::unique_ptr<QPrinter> CopyHandle(const QPrinter* printer);

    // Holds a copy of the application's printer (the system's default until one is selected);
    // changes nothing when there is none.
    void LoadDefaultPrinter();

    // The held printer's name, in full, or "printer not set..." when none is held.
    QString GetPrinterName();

    // Runs the system's print dialog (through the window's UiService) on a copy of the held
    // printer (the system's default when none is held). OK holds the dialog's choice, Cancel
    // keeps what was held. Returns the printer's name. Window code: printer_setup_dialog.cpp.
    QString PrinterSetup(QWidget* parent);

    // Holds the print service's printer of that name with its default settings; false (and
    // nothing changed) when the print service does not know it.
    bool ChoosePrinter(const QString& printerName);

    // Makes the held printer the application's printer and remembers the application's own;
    // RestoreAppPrinter gives that back (once; nothing when nothing is remembered).
    void SelectAsAppPrinter();
    void RestoreAppPrinter();

    // The held printer, nullptr when none.
    const QPrinter* printer() const { return m_printer.get(); }
    // Whether the held printer is selected as the application's printer just now.
    bool isSelected() const { return m_saved.has_value(); }

private:
    std::shared_ptr<QPrinter> m_printer;
    // The application's printer while the held one stands in for it (a null printer is a
    // remembered "no printer").
    std::optional<std::shared_ptr<QPrinter>> m_saved;
    QString m_strPrinterName;
};
