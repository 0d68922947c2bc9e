#include "config/advanced_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "config/advanced_texts.h"
#include "config/bluetooth_dialog.h"
#include "config/code_page_commands.h"
#include "config/file_send.h"
#include "config/impact_commands.h"
#include "config/interface_commands.h"
#include "config/p58_dip_dialog.h"
#include "config/p76e_dip_dialog.h"
#include "config/p80_dip_dialog.h"
#include "config/sensitivity_command.h"
#include "config/test_barcode.h"
#include "link/link_manager.h"
#include "link/printer_wait_dialog.h"
#include "ui/ui_service.h"
#include "ui/windows_font.h"
#include "ui/xp_button.h"

using namespace advanced_texts;
using Id = CCAdvencedDialog::ControlId;

namespace {

// One row per labelled function, every row the same height.
constexpr int kRowTop = 8;
constexpr int kRowPitch = 24;
constexpr int kLabelX = 8;
constexpr int kLabelWidth = 100;
constexpr int kColumn[] = {112, 194, 276};
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 16;

constexpr int RowY(int row) {
    return kRowTop + row * kRowPitch;
}

template <std::size_t N>
QStringList Items(const char* const (&texts)[N]) {
    QStringList items;
    for (const char* text : texts) {
        items << QString::fromLatin1(text);
    }
    return items;
}

QStringList Numbers(int first, int last) {
    QStringList items;
    for (int n = first; n <= last; ++n) {
        items << QString::number(n);
    }
    return items;
}

// The buttons that are drawn rounded; the others are plain push buttons.
bool IsRounded(int id) {
    switch (id) {
        case Id::IDC_SET_DELTA:
        case Id::IDC_PRINT_H:
        case Id::IDC_PRINT_BARCODE:
        case Id::IDC_SET_CODEPAGE:
        case Id::IDC_PRINT_CODEPAGE:
        case Id::IDC_SET_BUZZER:
        case Id::IDC_SET_DENSITY:
        case Id::IDC_NV_DOWNLOAD:
        case Id::IDC_QR_TEST:
        case Id::IDC_P76E_DIP:
        case Id::IDC_SET_SENSITIVITY:
            return true;
        default:
            return false;
    }
}

}  // namespace

CCAdvencedDialog::CCAdvencedDialog(LinkManager& links, QWidget* parent)
    : DialogBase(parent), m_links(links) {
    setWindowTitle(QString::fromLatin1(kCaption));
    setFont(WindowsFont(QStringLiteral("Microsoft Sans Serif"), 10));
    createControls();
    OnInitDialog();
}

void CCAdvencedDialog::setOpener(int buttonId, Opener opener) {
    m_openers.insert(buttonId, std::move(opener));
}

void CCAdvencedDialog::addList(int id, int x, int y, int w, const QStringList& items) {
    auto* list = addControl<QComboBox>(id, x, y + 1, w, 120);
    list->addItems(items);
    list->setMaxVisibleItems(12);
}

void CCAdvencedDialog::createControls() {
    // Labels and buttons of every row, in the order of the rows.
    const struct {
        int label;
        std::initializer_list<int> buttons;
    } rows[] = {
        {Id::IDC_H_LABEL, {Id::IDC_PRINT_H, Id::IDC_SET_DELTA}},
        {Id::IDC_CODEPAGE_LABEL, {Id::IDC_PRINT_CODEPAGE, Id::IDC_SET_CODEPAGE}},
        {Id::IDC_NV_LABEL, {Id::IDC_NV_DOWNLOAD}},
        {Id::IDC_BARCODE_LABEL, {Id::IDC_PRINT_BARCODE}},
        {Id::IDC_BUZZER_LABEL, {Id::IDC_SET_BUZZER}},
        {Id::IDC_DENSITY_LABEL, {Id::IDC_SET_DENSITY}},
        {Id::IDC_SENSITIVITY_LABEL, {Id::IDC_SET_SENSITIVITY}},
        {Id::IDC_BAUD_LABEL, {Id::IDC_SET_BAUD}},
        {Id::IDC_DIP_LABEL, {Id::IDC_P58_DIP, Id::IDC_P80_DIP, Id::IDC_P76E_DIP}},
        {Id::IDC_QR_LABEL, {Id::IDC_QR_TEST}},
        {Id::IDC_NET_LABEL, {Id::IDC_NET_SETTING, Id::IDC_BLUETOOTH}},
        {Id::IDC_USB_LABEL, {Id::IDC_USB_PRINTING, Id::IDC_USB_VIRTUAL_COM}},
        {Id::IDC_BLACK_MARK_LABEL, {Id::IDC_BLACK_MARK}},
        {Id::IDC_FILE_LABEL, {Id::IDC_FILE_SEND}},
    };
    for (int row = 0; row < static_cast<int>(std::size(rows)); ++row) {
        const int y = RowY(row);
        addControl<QLabel>(rows[row].label, kLabelX, y + 4, kLabelWidth, 10);
        int column = 0;
        for (int id : rows[row].buttons) {
            const int x = kColumn[column++];
            QPushButton* button =
                IsRounded(id) ? addControl<CXPButton>(id, x, y, kButtonWidth, kButtonHeight)
                              : addControl<QPushButton>(id, x, y, kButtonWidth, kButtonHeight);
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, [this, id] { onButton(id); });
        }
    }

    // The values beside the buttons.
    addList(Id::IDC_DELTA, kColumn[2], RowY(0), 40, Items(kDeltaItems));
    addControl<QLineEdit>(Id::IDC_CODEPAGE, kColumn[2], RowY(1) + 1, 60, 14);
    addList(Id::IDC_SYMBOLOGY, kColumn[1], RowY(3), kButtonWidth, BarcodeSymbologyNames());
    addControl<QLabel>(Id::IDC_HEIGHT_LABEL, kColumn[2], RowY(3) + 4, 28, 10);
    addList(Id::IDC_BARCODE_HEIGHT, kColumn[2] + 30, RowY(3), 44, {});
    addList(Id::IDC_BUZZER, kColumn[1], RowY(4), 50, Items(kBuzzerItems));
    addList(Id::IDC_DENSITY, kColumn[1], RowY(5), 60, Items(kDensityItems));
    addList(Id::IDC_SENSITIVITY, kColumn[1], RowY(6), 38, Numbers(1, 24));
    addList(Id::IDC_SENSITIVITY_H, kColumn[1] + 42, RowY(6), 38, Numbers(1, 24));
    addControl<QCheckBox>(Id::IDC_SENSH, kColumn[2], RowY(6) + 3, 50, 10);
    addList(Id::IDC_BAUD, kColumn[1], RowY(7), 56, Items(kBaudRateItems));
    addControl<QLabel>(kNoControlId, kColumn[1] + 60, RowY(7) + 4, 110, 10,
                       QString::fromLatin1(kBaudRateNote));
    setDialogSize(374, 355);
}

void CCAdvencedDialog::OnInitDialog() {
    showFields();
    control<QComboBox>(Id::IDC_BARCODE_HEIGHT)->addItems(Numbers(1, 255));
    const std::pair<int, int> selections[] = {
        {Id::IDC_DELTA, 5},   {Id::IDC_SYMBOLOGY, 0},      {Id::IDC_BARCODE_HEIGHT, 128},
        {Id::IDC_DENSITY, 1}, {Id::IDC_BUZZER, 1},         {Id::IDC_SENSITIVITY, 11},
        {Id::IDC_BAUD, 1},    {Id::IDC_SENSITIVITY_H, 11},
    };
    for (const auto& [id, position] : selections) {
        control<QComboBox>(id)->setCurrentIndex(position);
    }
    for (const ControlText& entry : kControlTexts) {
        setControlText(entry.id, Text(entry.text, m_links.chinese()));
    }
}

void CCAdvencedDialog::exchangeFields(FieldExchange& exchange) {
    exchange.integer(Id::IDC_CODEPAGE, m_nCodePage);
    exchange.check(Id::IDC_SENSH, m_bSensH);
}

int CCAdvencedDialog::selection(int id) const {
    return control<QComboBox>(id)->currentIndex();
}

// The commands of this dialog leave their result in the status without showing it.
void CCAdvencedDialog::send(const Bytes& bytes) {
    WaitForPrinter(this, m_links, [&] { m_links.SendToPrinter(bytes); });
}

void CCAdvencedDialog::onButton(int id) {
    switch (id) {
        case Id::IDC_PRINT_H:
            send(PrintHCommand());
            break;
        case Id::IDC_SET_DELTA:
            OnSetDelta();
            break;
        case Id::IDC_PRINT_CODEPAGE:
            send(PrintCodePageCommand());
            break;
        case Id::IDC_SET_CODEPAGE:
            OnSetCodePage();
            break;
        case Id::IDC_PRINT_BARCODE:
            OnPrintBarcode();
            break;
        case Id::IDC_SET_BUZZER:
            send(BuzzerCommand(selection(Id::IDC_BUZZER) == 0));
            break;
        case Id::IDC_SET_DENSITY:
            send(DensityCommand(selection(Id::IDC_DENSITY)));
            break;
        case Id::IDC_SET_SENSITIVITY:
            OnSetSensitivity();
            break;
        case Id::IDC_SET_BAUD:
            OnSetBaudRate();
            break;
        case Id::IDC_USB_PRINTING:
            send(UsbModeCommand(UsbMode::Printer));
            break;
        case Id::IDC_USB_VIRTUAL_COM:
            send(UsbModeCommand(UsbMode::VirtualCom));
            break;
        case Id::IDC_FILE_SEND:
            OnFileSend();
            break;
        default:
            openDialog(id);
            break;
    }
}

void CCAdvencedDialog::openDialog(int id) {
    switch (id) {
        case Id::IDC_P58_DIP: {
            CP58DipSetting dialog(m_links, this);
            dialog.exec();
            return;
        }
        case Id::IDC_P80_DIP: {
            CP80DIPSetting dialog(m_links, this);
            dialog.exec();
            return;
        }
        case Id::IDC_P76E_DIP: {
            CDIPsetDialog dialog(m_links, this);
            dialog.exec();
            return;
        }
        case Id::IDC_BLUETOOTH: {
            BluetoothSetting dialog(m_links, this);
            dialog.exec();
            return;
        }
        default:
            break;
    }
    const auto opener = m_openers.find(id);
    if (opener != m_openers.end() && *opener) {
        (*opener)(this);
    }
}

void CCAdvencedDialog::OnSetDelta() {
    if (!readFields()) {
        return;
    }
    send(SetDeltaCommand(static_cast<std::uint8_t>(selection(Id::IDC_DELTA))));
}

void CCAdvencedDialog::OnSetCodePage() {
    if (!readFields()) {
        return;
    }
    send(SetCodePageCommand(m_nCodePage));
}

// The one command of this dialog whose result the main window's status line shows.
void CCAdvencedDialog::OnPrintBarcode() {
    const Bytes bytes =
        TestBarcodeCommand(selection(Id::IDC_SYMBOLOGY), selection(Id::IDC_BARCODE_HEIGHT) + 1);
    if (!bytes.empty()) {
        send(bytes);
    }
    m_links.showStatus();
}

// The first value goes out at once; the second ("SensH") only when the fields read well and
// its box is ticked.
void CCAdvencedDialog::OnSetSensitivity() {
    send(SensitivityCommand(false, static_cast<std::uint8_t>(selection(Id::IDC_SENSITIVITY) + 1)));
    if (!readFields()) {
        return;
    }
    if (m_bSensH) {
        send(SensitivityCommand(true,
                                static_cast<std::uint8_t>(selection(Id::IDC_SENSITIVITY_H) + 1)));
    }
}

void CCAdvencedDialog::OnSetBaudRate() {
    if (!readFields()) {
        return;
    }
    send(BaudRateCommand(static_cast<std::uint8_t>(selection(Id::IDC_BAUD))));
}

// The file's bytes as they are, in one send; the path is not kept anywhere.
void CCAdvencedDialog::OnFileSend() {
    const QString path = ChooseOpenFile(
        this, {QString::fromLatin1(kFileSendTitle), QString::fromLatin1(kFileSendFilter), {}, {}});
    if (path.isEmpty()) {
        return;
    }
    QString error;
    std::optional<int> sent;  // nothing when the file cannot be read
    WaitForPrinter(this, m_links, [&] { sent = SendFileData(m_links, path, &error); });
    if (!sent) {
        messageBox(error);
    }
}
