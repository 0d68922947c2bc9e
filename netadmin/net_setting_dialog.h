#pragma once

// The printer network settings dialog ("Net Setting"): the printer's IP address, mask and
// gateway, and its Wi-Fi name, key and key type, each sent by its button over the selected
// link. The combined buttons keep their values in Printer.ini (section NET).

#include "netadmin/net_setting.h"
#include "ui/dialog_base.h"

class LinkManager;

class CNetSetting : public DialogBase {
    Q_OBJECT

public:
    enum ControlId : int {
        IDC_NET_GROUP = 1183,
        IDC_IP_LABEL = 1180,
        IDC_MASK_LABEL = 1181,
        IDC_GATEWAY_LABEL = 1182,
        IDC_IP = 1187,
        IDC_MASK = 1188,
        IDC_GATEWAY = 1189,
        IDC_SET_IP = 1190,
        IDC_SET_MASK = 1191,
        IDC_SET_GATEWAY = 1192,
        IDC_SET_ADDRESSES = 1193,
        IDC_WIFI_GROUP = 1184,
        IDC_KEY_LABEL = 1185,
        IDC_KEY_TYPE_LABEL = 1186,
        IDC_SSID = 1194,
        IDC_KEY = 1021,
        IDC_KEY_TYPE = 1195,
        IDC_SET_WIFI = 1022,
        IDC_SET_ALL = 1196,
        IDC_RETURN = 1197,
    };

    // `chinese`: the language of the texts, as the opener gives it.
    CNetSetting(LinkManager& links, bool chinese, QWidget* parent = nullptr);

    // The menu and button command: runs the dialog modally in the current language over the
    // links given.
    static int Open(QWidget* parent, LinkManager& links);

    // Dialog values: addresses first octet most significant, key type -1 for no selection.
    NetSettingValues m_values;

protected:
    void exchangeFields(FieldExchange& exchange) override;

private:
    void createControls();
    void OnInitDialog();
    // Reads the controls, refuses a Wi-Fi text that does not fit, stores, then sends.
    void OnCommand(NetCommand command);

    LinkManager& m_links;
    bool m_bChinese;
};
