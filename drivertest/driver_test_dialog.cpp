#include "drivertest/driver_test_dialog.h"

#include <QLabel>
#include <QPrinter>

#include "drivertest/app_printer.h"
#include "drivertest/driver_test_print.h"
#include "drivertest/driver_test_texts.h"
#include "ui/ui_service.h"
#include "ui/xp_button.h"

using namespace driver_test_texts;

CDriverTest::CDriverTest(bool chinese, QWidget* parent) : DialogBase(parent), m_bChinese(chinese) {
    setWindowTitle(QString::fromUtf8(kCaption));
    createControls();
    OnInitDialog();
}

void CDriverTest::createControls() {
    addControl<QLabel>(IDC_PRINTER_LABEL, 10, 14, 34, 8);
    // Room for a long queue name; the name is never cut, a longer one wraps.
    auto* name = addControl<QLabel>(IDC_PRINTER_NAME, 46, 10, 168, 18);
    name->setWordWrap(true);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* choose = addControl<CXPButton>(IDC_CHOOSE, 218, 11, 20, 15);
    auto* print = addControl<CXPButton>(IDOK, 62, 40, 60, 18);
    auto* printDialog = addControl<CXPButton>(IDC_PRINT_DIALOG, 136, 40, 60, 18);
    print->setDefault(true);
    setDialogSize(248, 68);

    connect(choose, &QPushButton::clicked, this, &CDriverTest::OnChoosePrinter);
    connect(print, &QPushButton::clicked, this, &CDriverTest::OnPrintTest);
    connect(printDialog, &QPushButton::clicked, this, &CDriverTest::OnPrintDialogTest);
}

void CDriverTest::OnInitDialog() {
    m_printerSettings.LoadDefaultPrinter();
    showPrinterName();
    const std::pair<int, const Message*> texts[] = {
        {IDC_PRINTER_LABEL, &kPrinter},
        {IDC_CHOOSE, &kChoose},
        {IDOK, &kPrint},
        {IDC_PRINT_DIALOG, &kPrintDialog},
    };
    for (const auto& [id, message] : texts) {
        setControlText(id, Text(*message, m_bChinese));
    }
}

void CDriverTest::showPrinterName() {
    m_strPrinterName = m_printerSettings.GetPrinterName();
    setControlText(IDC_PRINTER_NAME, m_strPrinterName);
    control(IDC_PRINTER_NAME)->setToolTip(m_strPrinterName);
}

// "...": the printer to print on.
void CDriverTest::OnChoosePrinter() {
    m_printerSettings.PrinterSetup(this);
    showPrinterName();
}

// Print: the page on the chosen printer, which stands in for the application's printer for the
// length of the job.
void CDriverTest::OnPrintTest() {
    m_printerSettings.SelectAsAppPrinter();
    const std::unique_ptr<QPrinter> printer = CreateAppPrinter();
    m_lastPrint = printer ? PrintDriverTest(*printer, QString::fromUtf8(kDriverTestDocName))
                          : PrintResult{0, QStringLiteral("no printer")};
    m_printerSettings.RestoreAppPrinter();
}

// The system's print dialog, opened on the system's default printer (not the one chosen here);
// each copy asked for is one page of the job.
void CDriverTest::OnPrintDialogTest() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(1);
    if (!RunPrintDialog(this, printer)) {
        return;
    }
    const int copies = qMax(1, printer.copyCount());
    printer.setCopyCount(1);
    m_lastPrint = PrintDriverTest(printer, QString::fromUtf8(kDialogTestDocName), copies);
}
