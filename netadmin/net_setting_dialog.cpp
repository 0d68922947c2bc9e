#include "netadmin/net_setting_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "link/link_manager.h"
#include "link/printer_wait_dialog.h"
#include "netadmin/net_setting_texts.h"
#include "ui/ip_address_edit.h"
#include "ui/program_pictures.h"
#include "ui/xp_button.h"

using namespace net_setting_texts;

CNetSetting::CNetSetting(LinkManager& links, bool chinese, QWidget* parent)
    : DialogBase(parent), m_links(links), m_bChinese(chinese) {
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowIcon(ProgramIcon());
    createControls();
    OnInitDialog();
}

int CNetSetting::Open(QWidget* parent, LinkManager& links) {
    CNetSetting dialog(links, links.chinese(), parent);
    return dialog.exec();
}

void CNetSetting::createControls() {
    addControl<QGroupBox>(IDC_NET_GROUP, 7, 5, 246, 90);
    const int labels[] = {IDC_IP_LABEL, IDC_MASK_LABEL, IDC_GATEWAY_LABEL};
    const int addresses[] = {IDC_IP, IDC_MASK, IDC_GATEWAY};
    const int buttons[] = {IDC_SET_IP, IDC_SET_MASK, IDC_SET_GATEWAY};
    for (int row = 0; row < 3; ++row) {
        const int y = 20 + 18 * row;
        addControl<QLabel>(labels[row], 14, y + 3, 66, 8);
        addControl<IpAddressEdit>(addresses[row], 82, y, 100, 14);
        addControl<CXPButton>(buttons[row], 188, y, 58, 15);
    }
    addControl<CXPButton>(IDC_SET_ADDRESSES, 82, 74, 164, 15);

    addControl<QGroupBox>(IDC_WIFI_GROUP, 7, 100, 246, 90);
    addControl<QLabel>(kNoControlId, 14, 118, 66, 8, QString::fromUtf8(kSsid));
    addControl<QLineEdit>(IDC_SSID, 82, 115, 164, 14);
    addControl<QLabel>(IDC_KEY_LABEL, 14, 136, 66, 8);
    addControl<QLineEdit>(IDC_KEY, 82, 133, 164, 14);
    addControl<QLabel>(IDC_KEY_TYPE_LABEL, 14, 154, 66, 8);
    auto* keyTypes = addControl<QComboBox>(IDC_KEY_TYPE, 82, 151, 164, 120);
    addControl<CXPButton>(IDC_SET_WIFI, 82, 169, 164, 15);

    auto* all = addControl<CXPButton>(IDC_SET_ALL, 52, 198, 70, 18);
    auto* back = addControl<CXPButton>(IDC_RETURN, 138, 198, 70, 18);
    all->setDefault(true);
    setDialogSize(260, 224);

    // Unsorted: the index is what the printer gets.
    keyTypes->addItems(WifiKeyTypes());

    const std::pair<int, NetCommand> commands[] = {
        {IDC_SET_IP, NetCommand::Ip},           {IDC_SET_MASK, NetCommand::Mask},
        {IDC_SET_GATEWAY, NetCommand::Gateway}, {IDC_SET_ADDRESSES, NetCommand::Addresses},
        {IDC_SET_WIFI, NetCommand::Wifi},       {IDC_SET_ALL, NetCommand::Everything},
    };
    for (const auto& [id, command] : commands) {
        connect(control<QPushButton>(id), &QPushButton::clicked, this,
                [this, command = command] { OnCommand(command); });
    }
    connect(back, &QPushButton::clicked, this, &CNetSetting::accept);
}

void CNetSetting::OnInitDialog() {
    m_values = LoadNetSettingValues();
    // Chinese texts are the dialog's own; the English ones replace them when asked for.
    const std::pair<int, const Message*> texts[] = {
        {IDC_NET_GROUP, &kNetGroup},
        {IDC_IP_LABEL, &kIpLabel},
        {IDC_MASK_LABEL, &kMaskLabel},
        {IDC_GATEWAY_LABEL, &kGatewayLabel},
        {IDC_SET_IP, &kSetIp},
        {IDC_SET_MASK, &kSetMask},
        {IDC_SET_GATEWAY, &kSetGateway},
        {IDC_SET_ADDRESSES, &kSetAddresses},
        {IDC_WIFI_GROUP, &kWifiGroup},
        {IDC_KEY_LABEL, &kKeyLabel},
        {IDC_KEY_TYPE_LABEL, &kKeyTypeLabel},
        {IDC_SET_WIFI, &kSetWifi},
        {IDC_SET_ALL, &kSetAll},
        {IDC_RETURN, &kReturn},
    };
    for (const auto& [id, message] : texts) {
        setControlText(id, Text(*message, m_bChinese));
    }
    showFields();
}

void CNetSetting::exchangeFields(FieldExchange& exchange) {
    exchange.address(IDC_IP, m_values.ip);
    exchange.address(IDC_MASK, m_values.mask);
    exchange.address(IDC_GATEWAY, m_values.gateway);
    exchange.text(IDC_SSID, m_values.wifi.ssid);
    exchange.text(IDC_KEY, m_values.wifi.key);
    exchange.comboIndex(IDC_KEY_TYPE, m_values.wifi.keyType);
}

void CNetSetting::OnCommand(NetCommand command) {
    if (!readFields()) {
        return;
    }
    if (const QString refusal = NetSettingRefusal(command, m_values, m_bChinese);
        !refusal.isEmpty()) {
        messageBox(refusal);
        return;
    }
    // Kept when the command is given, whether or not the send then succeeds.
    StoreNetSettingValues(command, m_values);
    WaitForPrinter(this, m_links, [&] { SendNetSetting(m_links, command, m_values); });
}
