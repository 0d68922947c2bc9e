#include "config/bluetooth_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "config/bluetooth_frame.h"
#include "config/bluetooth_messages.h"
#include "core/settings.h"
#include "link/link_manager.h"
#include "link/printer_wait_dialog.h"
#include "ui/windows_font.h"

BluetoothSetting::BluetoothSetting(LinkManager& links, QWidget* parent)
    : DialogBase(parent), m_links(links) {
    setWindowTitle(QStringLiteral("Bluetooth Setting"));
    setFont(WindowsFont(QStringLiteral("MS Shell Dlg"), 9));
    createControls();
    // Name and PIN as last stored; the user line starts empty and unticked every time.
    const IniSnapshot file(SettingsFile());
    m_strName = ReadSetting(file, kIniBtName);
    m_strPin = ReadSetting(file, kIniBtPinKey);
    showFields();
}

void BluetoothSetting::createControls() {
    addControl<QGroupBox>(IDC_GROUP, 7, 5, 206, 116, QStringLiteral("setting"));
    addControl<QLabel>(kNoControlId, 16, 22, 62, 10, QStringLiteral("BT NAME:"));
    addControl<QLineEdit>(IDC_NAME, 80, 20, 104, 13);
    addControl<QCheckBox>(IDC_SEND_NAME, 190, 21, 12, 10);
    addControl<QLabel>(kNoControlId, 16, 41, 62, 10, QStringLiteral("BT PINKEY:"));
    addControl<QLineEdit>(IDC_PIN, 80, 39, 104, 13);
    addControl<QCheckBox>(IDC_SEND_PIN, 190, 40, 12, 10);
    addControl<QLabel>(IDC_USER_LABEL, 16, 60, 100, 10, QStringLiteral("BT USER COMMAND:"));
    addControl<QCheckBox>(IDC_SEND_USER, 190, 59, 12, 10);
    addControl<QPlainTextEdit>(IDC_USER, 16, 73, 186, 42);
    auto* setting =
        addControl<QPushButton>(IDC_SETTING, 80, 128, 60, 16, QStringLiteral("Setting"));
    setting->setAutoDefault(false);
    connect(setting, &QPushButton::clicked, this, &BluetoothSetting::OnSetting);
    setDialogSize(220, 151);
}

void BluetoothSetting::exchangeFields(FieldExchange& exchange) {
    exchange.text(IDC_NAME, m_strName);
    exchange.text(IDC_PIN, m_strPin);
    exchange.text(IDC_USER, m_strUser);
    exchange.check(IDC_SEND_NAME, m_bSendName);
    exchange.check(IDC_SEND_PIN, m_bSendPin);
    exchange.check(IDC_SEND_USER, m_bSendUser);
}

// Texts that would not fit the frame are refused whole: nothing is sent or stored. Otherwise
// name and PIN are stored first, whether or not a line is sent and whatever the send gives.
void BluetoothSetting::OnSetting() {
    if (!readFields()) {
        return;
    }
    const BluetoothLines lines{m_bSendName != 0, m_strName,        m_bSendPin != 0,
                               m_strPin,         m_bSendUser != 0, m_strUser};
    Bytes frame;
    std::size_t size = 0;
    const BluetoothFrameResult result = BuildBluetoothFrame(lines, frame, &size);
    if (result == BluetoothFrameResult::TooLong) {
        messageBox(Text(bluetooth_messages::kTooLong, m_links.chinese())
                       .arg(static_cast<qulonglong>(kBluetoothFrameCapacity))
                       .arg(static_cast<qulonglong>(size)));
        return;
    }
    WriteSetting(kIniBtName, m_strName);
    WriteSetting(kIniBtPinKey, m_strPin);
    if (result == BluetoothFrameResult::Ready) {
        WaitForPrinter(this, m_links, [&] { m_links.SendToPrinter(frame); });
    }
}
