#pragma once

// The configuration dialogs, headless, in front of a loopback network printer: a fake main
// window whose links reach the printer, a fresh program state and application folder, message
// boxes and file dialogs recorded.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "config/advanced_dialog.h"
#include "config/bluetooth_dialog.h"
#include "config/p58_dip_dialog.h"
#include "config/p76e_dip_dialog.h"
#include "config/p80_dip_dialog.h"
#include "core/program_state.h"
#include "tests/config/config_button_cases.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/printer_peer.h"
#include "tests/support/ui_recorder.h"

class ConfigDialogTest : public ::testing::Test {
protected:
    void SetUp() override { m_window.state().nPortType = PORT_NET; }
    void TearDown() override { m_window.links().CloseAllLinks(); }

    LinkManager& links() { return m_window.links(); }

    std::unique_ptr<DialogBase> open(ConfigDialog which) {
        switch (which) {
            case ConfigDialog::Advanced:
                return std::make_unique<CCAdvencedDialog>(links());
            case ConfigDialog::P58Dip:
                return std::make_unique<CP58DipSetting>(links());
            case ConfigDialog::P80Dip:
                return std::make_unique<CP80DIPSetting>(links());
            case ConfigDialog::P76EDip:
                return std::make_unique<CDIPsetDialog>(links());
            case ConfigDialog::Bluetooth:
                return std::make_unique<BluetoothSetting>(links());
        }
        return nullptr;
    }

    template <class T = QWidget>
    static T* at(const DialogBase& dialog, int id) {
        T* found = dialog.control<T>(id);
        EXPECT_NE(found, nullptr) << "control " << id;
        return found;
    }

    // A press on the button; a radio button or check box is pressed on its indicator (a click
    // beside its text does nothing, as for a user).
    static void click(const DialogBase& dialog, int id) {
        auto* button = at<QAbstractButton>(dialog, id);
        if (!button) {
            return;
        }
        if (button->isCheckable()) {
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }

    // One user step: a list item picked, an edit typed over, a box ticked, a click.
    static void apply(const DialogBase& dialog, const DialogStep& step) {
        switch (step.kind) {
            case DialogStep::Select:
                if (auto* list = at<QComboBox>(dialog, step.id)) {
                    list->setCurrentIndex(step.index);
                }
                break;
            case DialogStep::Type:
                if (auto* edit = dialog.control<QLineEdit>(step.id)) {
                    edit->setText(step.text);
                } else if (auto* plain = at<QPlainTextEdit>(dialog, step.id)) {
                    plain->setPlainText(step.text);
                }
                break;
            case DialogStep::Tick:
            case DialogStep::Untick:
                if (auto* box = at<QAbstractButton>(dialog, step.id)) {
                    if (box->isChecked() != (step.kind == DialogStep::Tick)) {
                        click(dialog, step.id);
                    }
                }
                break;
            case DialogStep::Click:
                click(dialog, step.id);
                break;
        }
    }

    // The sends the printer received, one hex text per connection (the network link connects
    // anew for every send), once `count` sends of `bytes` bytes in all have arrived.
    static std::vector<QString> received(const PrinterPeer& printer, int count, std::size_t bytes) {
        EXPECT_TRUE(printer.waitForConnections(count, 5000));
        EXPECT_TRUE(printer.waitForBytes(bytes, 5000));
        std::vector<QString> sends;
        for (const Bytes& send : printer.receivedPerConnection()) {
            sends.push_back(HexText(send));
        }
        return sends;
    }
    static std::vector<QString> receivedLike(const PrinterPeer& printer,
                                             const std::vector<QString>& expected) {
        std::size_t bytes = 0;
        for (const QString& hex : expected) {
            bytes += static_cast<std::size_t>((hex.size() + 1) / 3);
        }
        return received(printer, static_cast<int>(expected.size()), bytes);
    }

    QString iniPath() const { return m_state.dir() + QStringLiteral("/Printer.ini"); }

    AppDirGuard m_state;
    UiRecorder m_ui;
    PrinterPeer m_printer;
    FakeMainWindow m_window{m_printer.hostAddress()};
};
