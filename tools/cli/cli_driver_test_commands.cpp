// The commands of the driver print test.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrinter>

#include "cli_args.h"
#include "cli_commands.h"
#include "core/program_state.h"
#include "drivertest/app_printer.h"
#include "drivertest/driver_test_print.h"
#include "drivertest/printer_settings.h"
#include "link/link_manager.h"

namespace {

// driver-test [--printer NAME]: the dialog's Print, on NAME or the application's printer (the
// system's default). Prints the printer's name as the dialog shows it, then the print service's
// reason if it did not take the job.
int RunDriverTest(LinkManager& links, const ProgramState&, const QStringList& arguments) {
    CommandArgs args;
    if (const auto exit = Prepare(arguments, 0, args, {}, {QStringLiteral("--printer")})) {
        return *exit;
    }
    CPrinterSettings settings;
    if (args.values.contains(QStringLiteral("--printer"))) {
        const QString name = args.values.value(QStringLiteral("--printer"));
        if (!settings.ChoosePrinter(name)) {
            return Usage(QStringLiteral("the print service knows no printer \"%1\"").arg(name));
        }
    } else {
        settings.LoadDefaultPrinter();
    }
    Say(links, settings.GetPrinterName());
    if (!settings.printer()) {
        return kExitPrinterFailed;
    }
    settings.SelectAsAppPrinter();
    const std::unique_ptr<QPrinter> printer = CreateAppPrinter();
    const PrintResult result =
        printer ? PrintDriverTest(*printer, QString::fromUtf8(kDriverTestDocName)) : PrintResult{};
    settings.RestoreAppPrinter();
    if (result.jobId == 0 && !result.error.isEmpty()) {
        Say(links, result.error);
    }
    return Result(result.jobId != 0);
}

}  // namespace

QList<CliCommand> DriverTestCliCommands() {
    return {
        {"driver-test", "[--printer NAME]",
         "Driver Test: Print (NAME, else the system's default printer)", RunDriverTest},
    };
}

bool CliCommandDrawsPages(const QString& name) {
    return name == QLatin1String("driver-test");
}
