// The driver test as the main window opens it, and pictures of the dialog in both languages.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "app/main_controls.h"
#include "app/main_window.h"
#include "core/program_state.h"
#include "drivertest/driver_test_dialog.h"
#include "link/link_manager.h"
#include "tests/drivertest/print_service_fixture.h"
#include "tests/support/pty_pair.h"
#include "ui/control_lookup.h"

namespace {

using DriverTestWindowTest = PrintServiceTest;

// Button 1083 lets go of an open serial link before the dialog shows, and the dialog starts on
// the application's printer.
TEST_F(DriverTestWindowTest, DriverPrintButtonClosesTheLinksAndOpensTheDialog) {
    queues({"POS-80"});
    CQUENLORDlg window(guard.dir());
    window.show();
    PtyPair serialPrinter;
    serialPrinter.startReading();
    window.state().strComName.set(serialPrinter.slavePath());
    window.state().nPortType = PORT_COM;
    FindControl<QPlainTextEdit>(&window, IDC_CONTENT)->setPlainText(QStringLiteral("A"));
    window.runCommand(IDC_SEND);
    // The Print runs beside the window; a hold taken before it ends would cut it short.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.printerJobsBusy(); }, 5000));
    ASSERT_TRUE(window.links().hold().serial().isOpen());

    bool opened = false;
    bool serialOpenWhileShown = true;
    QString shownPrinter;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDriverTest*>(QApplication::activeModalWidget());
        opened = dialog != nullptr;
        if (dialog) {
            serialOpenWhileShown = window.links().hold().serial().isOpen();
            shownPrinter = dialog->control<QLabel>(CDriverTest::IDC_PRINTER_NAME)->text();
            dialog->reject();
        }
    });
    window.runCommand(IDC_DRIVER_TEST);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(serialOpenWhileShown);
    EXPECT_EQ(shownPrinter, "POS-80");
    EXPECT_TRUE(cupsd->serviceJobs().isEmpty());
}

// Texts wider than their control, or labels taller than their room.
QStringList ClippedTexts(const CDriverTest& dialog) {
    QStringList clipped;
    for (const int id :
         {CDriverTest::IDC_PRINTER_LABEL, CDriverTest::IDC_PRINTER_NAME, CDriverTest::IDC_CHOOSE,
          CDriverTest::IDOK, CDriverTest::IDC_PRINT_DIALOG}) {
        const QWidget* control = dialog.control(id);
        const QFontMetrics metrics(control->font());
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            if (label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                  : metrics.horizontalAdvance(label->text()) > label->width()) {
                clipped << QStringLiteral("%1: %2").arg(id).arg(label->text());
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            if (metrics.horizontalAdvance(button->text()) > button->width() - 4) {
                clipped << QStringLiteral("%1: %2").arg(id).arg(button->text());
            }
        }
    }
    return clipped;
}

TEST_F(DriverTestWindowTest, BothLanguagesFitAndAreSavedAsPictures) {
    queues({"POS-80", kLongQueue});
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    for (const int chinese : {1, 0}) {
        CDriverTest dialog(chinese != 0);
        dialog.show();
        // The long name in English shows how a name longer than a line wraps.
        if (!chinese) {
            ui.answerPrint(kLongQueue);
            dialog.OnChoosePrinter();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(ClippedTexts(dialog).join(u'\n').toStdString(), "") << chinese;
        const QString path =
            QDir(dir).absoluteFilePath(chinese ? "driver_test_zh.png" : "driver_test_en.png");
        EXPECT_TRUE(dialog.grab().save(path)) << path.toStdString();
    }
}

}  // namespace
