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

}  // namespace
