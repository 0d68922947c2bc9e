#pragma once

// The logo and QR dialogs, headless, in front of a loopback network printer: a fake main window
// whose links reach the printer, a fresh program state and application folder (with the sample
// logo copied in), message boxes and file dialogs recorded, and a current folder of its own.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "core/program_state.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/peer_sends.h"
#include "tests/support/printer_peer.h"
#include "tests/support/ui_recorder.h"
#include "ui/dialog_base.h"

class GraphicsDialogTest : public testing::Test {
protected:
    void SetUp() override {
        m_window.state().nPortType = PORT_NET;
        m_window.state().bChinese = 0;
        m_window.setPrinterAddress(m_printer.hostAddress());
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
    }
    void TearDown() override {
        m_window.links().CloseAllLinks();
        QDir::setCurrent(m_previousDir);
    }

    // The sample logo beside the program, as the build puts it beside the executable.
    QString copySample() {
        const QString sample =
            QCoreApplication::applicationDirPath() + QStringLiteral("/Logo_Sample/POS.bmp");
        QDir(m_state.dir()).mkpath(QStringLiteral("Logo_Sample"));
        const QString copy = m_state.dir() + QStringLiteral("/Logo_Sample/POS.bmp");
        EXPECT_TRUE(QFile::copy(sample, copy)) << sample.toStdString();
        return copy;
    }

    static void click(const DialogBase& dialog, int id) {
        auto* button = dialog.control<QAbstractButton>(id);
        ASSERT_NE(button, nullptr) << id;
        if (button->isCheckable()) {
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }

    // The sends that arrived since the last call, one hex text each, once `bytes` bytes have.
    std::vector<QString> sends(std::size_t bytes) {
        EXPECT_TRUE(m_printer.waitForBytes(bytes, 5000));
        std::vector<QString> hex = SendsAsHex(m_printer);
        m_printer.clearReceived();
        return hex;
    }

    AppDirGuard m_state;
    UiRecorder m_ui;
    PrinterPeer m_printer;
    FakeMainWindow m_window;
    QTemporaryDir m_workDir;
    QString m_previousDir;
};
