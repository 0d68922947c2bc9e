// The printer holder against a throw-away print service: what it holds, the print dialog's
// OK and Cancel, and standing in for the application's printer around a job.
#include <QPrinter>

#include "drivertest/printer_settings.h"
#include "tests/drivertest/print_service_fixture.h"

namespace {

using PrinterSettingsTest = PrintServiceTest;

QString AppPrinterName() {
    const auto printer = AppPrinterDefaults();
    return printer ? printer->printerName() : QStringLiteral("<none>");
}

TEST_F(PrinterSettingsTest, WithoutAnyPrinterNothingIsHeld) {
    queues({});
    CPrinterSettings settings;
    settings.LoadDefaultPrinter();
    EXPECT_EQ(settings.GetPrinterName(), "printer not set...");
    EXPECT_EQ(settings.printer(), nullptr);
    EXPECT_EQ(AppPrinterDefaults(), nullptr);
    EXPECT_EQ(CPrinterSettings::CopyHandle(nullptr), nullptr);
}

TEST_F(PrinterSettingsTest, LoadsACopyOfTheApplicationsPrinter) {
    queues({"POS-80", kLongQueue});
    CPrinterSettings settings;
    EXPECT_EQ(settings.GetPrinterName(), "printer not set...");
    settings.LoadDefaultPrinter();
    EXPECT_EQ(settings.GetPrinterName(), "POS-80");
    ASSERT_NE(settings.printer(), nullptr);
    EXPECT_NE(settings.printer(), AppPrinterDefaults().get());
}

TEST_F(PrinterSettingsTest, ALongPrinterNameIsKeptWhole) {
    queues({"POS-80", kLongQueue});
    ASSERT_GT(kLongQueue.size(), 31);
    CPrinterSettings settings;
    ASSERT_TRUE(settings.ChoosePrinter(kLongQueue));
    EXPECT_EQ(settings.GetPrinterName(), kLongQueue);
    EXPECT_FALSE(settings.ChoosePrinter(QStringLiteral("No-Such-Queue")));
    EXPECT_EQ(settings.GetPrinterName(), kLongQueue);
}

TEST_F(PrinterSettingsTest, PrintDialogOkReplacesCancelKeeps) {
    queues({"POS-80", kLongQueue});
    CPrinterSettings settings;
    settings.LoadDefaultPrinter();
    settings.PrinterSetup(nullptr);  // nothing answered: Cancel
    EXPECT_EQ(settings.GetPrinterName(), "POS-80");

    ui.answerPrint(kLongQueue, 3);
    EXPECT_EQ(settings.PrinterSetup(nullptr), kLongQueue);
    ASSERT_NE(settings.printer(), nullptr);
    EXPECT_EQ(settings.printer()->copyCount(), 3);

    ui.answerPrint(QString());
    EXPECT_EQ(settings.PrinterSetup(nullptr), kLongQueue);
    EXPECT_EQ(settings.printer()->copyCount(), 3);

    // The dialog opens on what is held.
    ASSERT_EQ(ui.printDialogs.size(), 3u);
    EXPECT_EQ(ui.printDialogs[0].printerName, "POS-80");
    EXPECT_EQ(ui.printDialogs[2].printerName, kLongQueue);
    EXPECT_EQ(ui.printDialogs[2].copies, 3);
}

TEST_F(PrinterSettingsTest, WithNothingHeldTheDialogOpensOnTheSystemsDefault) {
    queues({"POS-80", kLongQueue});
    CPrinterSettings settings;
    ui.answerPrint(kLongQueue);
    EXPECT_EQ(settings.PrinterSetup(nullptr), kLongQueue);
    ASSERT_EQ(ui.printDialogs.size(), 1u);
    EXPECT_EQ(ui.printDialogs[0].printerName, "POS-80");
}

TEST_F(PrinterSettingsTest, StandsInForTheApplicationsPrinterUntilRestored) {
    queues({"POS-80", kLongQueue});
    CPrinterSettings settings;
    ASSERT_TRUE(settings.ChoosePrinter(kLongQueue));
    settings.SelectAsAppPrinter();
    EXPECT_TRUE(settings.isSelected());
    EXPECT_EQ(AppPrinterName(), kLongQueue);
    // Selected twice, the application's own printer is still the one given back.
    settings.SelectAsAppPrinter();
    settings.RestoreAppPrinter();
    EXPECT_FALSE(settings.isSelected());
    EXPECT_EQ(AppPrinterName(), "POS-80");
    settings.RestoreAppPrinter();
    EXPECT_EQ(AppPrinterName(), "POS-80");
}

TEST_F(PrinterSettingsTest, DestructionGivesTheApplicationItsPrinterBack) {
    queues({"POS-80", kLongQueue});
    {
        CPrinterSettings settings;
        ASSERT_TRUE(settings.ChoosePrinter(kLongQueue));
        settings.SelectAsAppPrinter();
        ASSERT_EQ(AppPrinterName(), kLongQueue);
    }
    EXPECT_EQ(AppPrinterName(), "POS-80");
}

// An application without a printer is given back "no printer yet": a printer installed
// afterwards becomes its printer, as at start.
TEST_F(PrinterSettingsTest, AnApplicationWithoutPrinterFollowsTheSystemAgain) {
    queues({});
    {
        CPrinterSettings settings;
        settings.SelectAsAppPrinter();
        EXPECT_EQ(CreateAppPrinter(), nullptr);
        settings.RestoreAppPrinter();
    }
    queues({kLongQueue});
    EXPECT_EQ(AppPrinterName(), kLongQueue);
}

}  // namespace
