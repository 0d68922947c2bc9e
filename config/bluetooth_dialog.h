#pragma once

// The Bluetooth dialog: the module's device name and PIN (kept in Printer.ini) and a free
// command line of the user's, sent in any combination in one settings command. English texts
// in both interface languages.

#include <QString>

#include "ui/dialog_base.h"

class LinkManager;

class BluetoothSetting : public DialogBase {
    Q_OBJECT

public:
    enum ControlId : int {
        IDC_GROUP = 1183,
        IDC_NAME = 1210,
        IDC_SEND_NAME = 1025,
        IDC_PIN = 1211,
        IDC_SEND_PIN = 1026,
        IDC_USER_LABEL = 1186,
        IDC_SEND_USER = 1024,
        IDC_USER = 1023,
        IDC_SETTING = 1212,
    };

    explicit BluetoothSetting(LinkManager& links, QWidget* parent = nullptr);

    // Fields.
    QString m_strName;
    QString m_strPin;
    QString m_strUser;  // line breaks as CR LF
    int m_bSendName = 1;
    int m_bSendPin = 1;
    int m_bSendUser = 0;

protected:
    void exchangeFields(FieldExchange& exchange) override;

private:
    void createControls();
    void OnSetting();

    LinkManager& m_links;
};
