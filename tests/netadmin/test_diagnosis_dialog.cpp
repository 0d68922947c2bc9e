// The "Diagnose connection" window: the report of a pseudo-terminal nobody answers on, in both
// languages, made off the interface thread, and its pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>

#include "core/program_state.h"
#include "link/link_manager.h"
#include "netadmin/diagnosis_dialog.h"
#include "tests/support/dialog_pictures.h"
#include "tests/support/printer_peer.h"
#include "tests/support/pty_pair.h"

namespace {

QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
    }
    return lines;
}

TEST(DiagnosisDialog, ShowsTheReportInBothLanguagesWhileTheWindowStaysLive) {
    PtyPair silent;
    ASSERT_TRUE(silent.isOpen());
    silent.startReading();
    struct Expected {
        bool chinese;
        QString speedLine;
        QString verdict;
    };
    const Expected languages[] = {
        {false, "Serial speed: no answer at any of", "The printer is not reachable"},
        {true, "串口速率: 9600/19200/38400/57600/115200/4800/2400的所有速率均无应答",
         "打印机无法连接"},
    };
    for (const Expected& expected : languages) {
        LinkManager links([&] {
            LinkSettings settings;
            settings.portType = PORT_COM;
            settings.comName = silent.slavePath();
            settings.chinese = expected.chinese;
            return settings;
        });
        DiagnosisDialog dialog(links, expected.chinese);
        dialog.show();
        // The scan takes seconds; the interface thread keeps handling events meanwhile.
        QElapsedTimer timer;
        timer.start();
        int turns = 0;
        while (dialog.findChild<QListWidget*>()->count() == 0 && timer.elapsed() < 30000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            ++turns;
        }
        EXPECT_GT(turns, 10);
        const QStringList lines = Lines(dialog.findChild<QListWidget*>());
        EXPECT_TRUE(lines.filter(expected.speedLine).size() == 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(dialog.findChild<QLabel*>()->text().startsWith(expected.verdict));
        EXPECT_TRUE(SaveDialogPicture(
            &dialog, expected.chinese ? "diagnosis_dialog_zh" : "diagnosis_dialog_en"));
    }
}

// Closing the window while the configuration port keeps silent cuts the status poll short: it
// used to send all five requests and wait out their pauses before the window could go.
TEST(DiagnosisDialog, ClosingCutsASilentStatusPollShort) {
    PrinterPeer printer({kPrintPort, kConfigPort});  // reads, never answers
    LinkManager links([&] {
        LinkSettings settings;
        settings.portType = PORT_NET;
        settings.printerAddress = printer.hostAddress();
        settings.chinese = false;
        return settings;
    });
    {  // the dialog's end joins its worker
        DiagnosisDialog dialog(links, false);
        ASSERT_TRUE(printer.waitForBytes(3, 10000, kConfigPort));  // a status request waits
    }
    const Bytes received = printer.received(kConfigPort);
    EXPECT_LT(received.size(), 5u * 3u) << "the poll ran to its end";
    EXPECT_EQ(Bytes(received.begin(), received.begin() + 3), (Bytes{0x1B, 0x76, 0x00}));
}

}  // namespace
