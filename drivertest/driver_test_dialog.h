#pragma once

// The driver test dialog: prints a fixed confirmation page through the system's print service,
// on the printer chosen here (the application's printer to begin with) or on the printer
// chosen in the system's print dialog. It shows no message for any outcome and stays open
// after printing; Escape or the close box closes it.

#include "drivertest/print_service.h"
#include "drivertest/printer_settings.h"
#include "ui/dialog_base.h"

class CDriverTest : public DialogBase {
    Q_OBJECT

public:
    enum ControlId : int {
        IDOK = 1,  // Print
        IDC_CHOOSE = 1014,
        IDC_PRINT_DIALOG = 1015,
        IDC_PRINTER_NAME = 1158,
        IDC_PRINTER_LABEL = 1159,
    };

    explicit CDriverTest(bool chinese, QWidget* parent = nullptr);

    void OnChoosePrinter();
    void OnPrintTest();
    void OnPrintDialogTest();

    CPrinterSettings& printerSettings() { return m_printerSettings; }
    // What the last print handed to the print service (jobId 0: nothing printed).
    const PrintResult& lastPrint() const { return m_lastPrint; }

    QString m_strPrinterName;

private:
    void createControls();
    void OnInitDialog();
    void showPrinterName();

    bool m_bChinese;
    CPrinterSettings m_printerSettings;
    PrintResult m_lastPrint;
};
