#pragma once

// The advanced dialog: one-click printer commands (impact printer H line and Delta, code page,
// test barcode, buzzer, density, black-mark sensitivity, serial speed, USB mode, file data send)
// and the doors to the other configuration dialogs. It keeps nothing in Printer.ini; every
// opening starts from the same choices.

#include <QHash>
#include <functional>

#include "core/bytes.h"

#include "ui/dialog_base.h"

class LinkManager;

class CCAdvencedDialog : public DialogBase {
    Q_OBJECT

public:
    enum ControlId : int {
        IDC_H_LABEL = 1198,
        IDC_PRINT_H = 1015,
        IDC_SET_DELTA = 1014,
        IDC_DELTA = 1007,
        IDC_CODEPAGE_LABEL = 1199,
        IDC_PRINT_CODEPAGE = 1018,
        IDC_SET_CODEPAGE = 1017,
        IDC_CODEPAGE = 1019,
        IDC_NV_LABEL = 1200,
        IDC_NV_DOWNLOAD = 1083,
        IDC_BARCODE_LABEL = 1201,
        IDC_PRINT_BARCODE = 1067,
        IDC_SYMBOLOGY = 1010,
        IDC_BARCODE_HEIGHT = 1011,
        IDC_HEIGHT_LABEL = 1141,
        IDC_BUZZER_LABEL = 1202,
        IDC_SET_BUZZER = 1025,
        IDC_BUZZER = 1012,
        IDC_DENSITY_LABEL = 1203,
        IDC_SET_DENSITY = 1016,
        IDC_DENSITY = 1008,
        IDC_SENSITIVITY_LABEL = 1204,
        IDC_SET_SENSITIVITY = 1027,
        IDC_SENSITIVITY = 1009,
        IDC_SENSITIVITY_H = 1013,
        IDC_SENSH = 1024,
        IDC_BAUD_LABEL = 1205,
        IDC_SET_BAUD = 1035,
        IDC_BAUD = 1020,
        IDC_DIP_LABEL = 1206,
        IDC_P58_DIP = 1029,
        IDC_P80_DIP = 1030,
        IDC_P76E_DIP = 1028,
        IDC_QR_LABEL = 1207,
        IDC_QR_TEST = 1026,
        IDC_NET_LABEL = 1208,
        IDC_NET_SETTING = 1031,
        IDC_BLUETOOTH = 1032,
        IDC_USB_LABEL = 1209,
        IDC_USB_PRINTING = 1033,
        IDC_USB_VIRTUAL_COM = 1034,
        IDC_BLACK_MARK_LABEL = 1210,
        IDC_BLACK_MARK = 1036,
        IDC_FILE_LABEL = 1211,
        IDC_FILE_SEND = 1037,
    };

    // Opens another dialog, modal on top of `parent` (the advanced dialog).
    using Opener = std::function<void(QWidget* parent)>;

    // Every command goes through `links` (the main window's).
    explicit CCAdvencedDialog(LinkManager& links, QWidget* parent = nullptr);

    // The dialogs that live elsewhere (NV logo 1083, QR 1026, network settings 1031, black mark
    // 1036) are opened through an opener handed in here; their buttons do nothing until then.
    // The DIP and Bluetooth dialogs are opened by the dialog itself.
    void setOpener(int buttonId, Opener opener);

    // Fields (exchanged with edit 1019 and check box 1024).
    int m_nCodePage = 0;
    int m_bSensH = 0;

protected:
    void exchangeFields(FieldExchange& exchange) override;

private:
    void createControls();
    void OnInitDialog();
    void addList(int id, int x, int y, int w, const QStringList& items);
    int selection(int id) const;
    void send(const Bytes& bytes);
    void onButton(int id);
    void openDialog(int id);

    void OnSetDelta();
    void OnSetCodePage();
    void OnPrintBarcode();
    void OnSetSensitivity();
    void OnSetBaudRate();
    void OnFileSend();

    LinkManager& m_links;
    QHash<int, Opener> m_openers;
};
