#include "netadmin/net_setting.h"

#include "core/main_window_settings.h"
#include "core/settings.h"
#include "link/link_manager.h"
#include "netadmin/net_setting_checks.h"
#include "netadmin/net_setting_messages.h"

namespace {

bool HasWifi(NetCommand command) {
    return command == NetCommand::Wifi || command == NetCommand::Everything;
}

}  // namespace

NetSettingValues LoadNetSettingValues() {
    const IniSnapshot file(SettingsFile());
    NetSettingValues values;
    values.wifi.ssid = ReadSetting(file, kIniNetSsid);
    values.wifi.key = ReadSetting(file, kIniNetKey);
    const int keyType = ReadSetting(file, kIniNetKeyType);
    values.wifi.keyType = keyType >= 0 && keyType < WifiKeyTypes().size() ? keyType : -1;
    values.ip = ParseSettingsAddress(ReadSetting(file, kIniNetIpAddr));
    values.mask = ParseSettingsAddress(ReadSetting(file, kIniNetMask));
    values.gateway = ParseSettingsAddress(ReadSetting(file, kIniNetGate));
    return values;
}

void StoreNetSettingValues(NetCommand command, const NetSettingValues& values) {
    if (command == NetCommand::Addresses || command == NetCommand::Everything) {
        WriteIniIp(QString::fromLatin1(kIniNetIpAddr.key), values.ip);
        WriteIniIp(QString::fromLatin1(kIniNetMask.key), values.mask);
        WriteIniIp(QString::fromLatin1(kIniNetGate.key), values.gateway);
    }
    if (HasWifi(command)) {
        WriteSetting(kIniNetSsid, values.wifi.ssid);
        WriteSetting(kIniNetKey, values.wifi.key);
        const int keyType = values.wifi.keyType;
        WriteSetting(kIniNetKeyType, keyType >= 0 && keyType <= 9 ? keyType : -1);
    }
}

std::optional<Bytes> NetSettingCommand(NetCommand command, const NetSettingValues& values) {
    switch (command) {
        case NetCommand::Ip:
            return NetIpCommand(values.ip);
        case NetCommand::Mask:
            return NetMaskCommand(values.mask);
        case NetCommand::Gateway:
            return NetGatewayCommand(values.gateway);
        case NetCommand::Addresses:
            return NetAddressesCommand(values.ip, values.mask, values.gateway);
        case NetCommand::Wifi:
            return WifiCommand(values.wifi);
        case NetCommand::Everything:
            return NetEverythingCommand(values.ip, values.mask, values.gateway, values.wifi);
    }
    return std::nullopt;
}

QString NetSettingRefusal(NetCommand command, const NetSettingValues& values, bool chinese) {
    if (!HasWifi(command) || NetSettingCommand(command, values)) {
        return UnusableNetSettingValue(command, values, chinese);
    }
    return Text(net_setting_messages::kWifiTooLong, chinese)
        .arg(WifiTextBytes(values.wifi))
        .arg(WifiTextRoom(command == NetCommand::Everything));
}

bool SendNetSetting(LinkManager& links, NetCommand command, const NetSettingValues& values) {
    if (!UnusableNetSettingValue(command, values, false).isEmpty()) {
        return false;
    }
    const std::optional<Bytes> bytes = NetSettingCommand(command, values);
    return bytes && links.SendToPrinter(*bytes) != 0;
}
