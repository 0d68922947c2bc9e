#pragma once

// Print tests against the process's throw-away CUPS scheduler (skipped, with the reason, where
// it cannot run). Each test starts from a fresh program state, no application printer chosen
// yet, and message boxes and print dialogs recorded instead of shown.

#include <gtest/gtest.h>

#include "drivertest/app_printer.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/cups_server.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"
#include "tests/support/ui_recorder.h"

// Longer than the 31 characters a Windows device name holds.
inline const QString kLongQueue =
    QStringLiteral("Front-Counter-Receipt-Printer-80mm-Thermal-Second-Floor");

class PrintServiceTest : public testing::Test {
protected:
    void SetUp() override {
        QString whyNot;
        cupsd = ThrowAwayCupsd::shared(&whyNot);
        if (!cupsd) {
            GTEST_SKIP() << whyNot.toStdString();
        }
        ResetAppPrinter();
    }
    void TearDown() override { ResetAppPrinter(); }

    // The scheduler's queues for this test; the first is the system's default printer.
    void queues(const QStringList& names) {
        QString error;
        ASSERT_TRUE(cupsd->setQueues(names, names.value(0), &error)) << error.toStdString();
    }

    ThrowAwayCupsd* cupsd = nullptr;
    AppDirGuard guard;
    UiRecorder ui;
};

// The four Chinese lines of the test page, as pdftotext gives them back.
inline QStringList PrintedLines() {
    return {QString::fromUtf8("恭喜！"), QString::fromUtf8("如果正确打印该信息，"),
            QString::fromUtf8("则说明打印机的驱动已经正确安装!"),
            QString::fromUtf8("驱动测试完成!")};
}
