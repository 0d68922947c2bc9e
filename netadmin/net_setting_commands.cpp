#include "netadmin/net_setting_commands.h"

#include "core/ansi_text.h"
#include "link/settings_command.h"

namespace {

constexpr std::size_t kWifiFixed = 4 + 1 + 2;              // frame, key type, two 00
constexpr std::size_t kEverythingFixed = kWifiFixed + 12;  // and three addresses

void AppendAddress(Bytes& bytes, std::uint32_t address) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(address >> shift));
    }
}

Bytes AddressCommand(std::uint8_t function, std::initializer_list<std::uint32_t> addresses) {
    Bytes parameters;
    for (const std::uint32_t address : addresses) {
        AppendAddress(parameters, address);
    }
    return SettingsCommand(function, parameters);
}

std::optional<Bytes> WithWifi(Bytes command, const WifiSettings& wifi, bool everything) {
    const Bytes ssid = ToAnsiBytes(wifi.ssid);
    const Bytes key = ToAnsiBytes(wifi.key);
    if (ssid.size() + key.size() > WifiTextRoom(everything)) {
        return std::nullopt;
    }
    command.push_back(WifiKeyTypeByte(wifi.keyType));
    command.insert(command.end(), ssid.begin(), ssid.end());
    command.push_back(0x00);
    command.insert(command.end(), key.begin(), key.end());
    command.push_back(0x00);
    return command;
}

}  // namespace

const QStringList& WifiKeyTypes() {
    static const QStringList types{
        "NULL",
        "WEP64",
        "WEP128",
        "WPA_AES_PSK",
        "WPA_TKIP_PSK",
        "WPA_TKIP_AES_PSK",
        "WPA2_AES_PSK",
        "WPA2_TKIP",
        "WPA2_TKIP_AES_PSK",
        "WPA_WPA2_MixedMode",
    };
    return types;
}

std::optional<int> WifiKeyTypeIndex(const QString& text) {
    const int byName = static_cast<int>(WifiKeyTypes().indexOf(text));
    if (byName >= 0) {
        return byName;
    }
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
        return text[0].unicode() - u'0';
    }
    return std::nullopt;
}

std::uint8_t WifiKeyTypeByte(int index) {
    return index >= 0 && index <= 9 ? static_cast<std::uint8_t>(index) : 0xFF;
}

Bytes NetIpCommand(std::uint32_t ip) {
    return AddressCommand(0x22, {ip});
}

Bytes NetMaskCommand(std::uint32_t mask) {
    return AddressCommand(0xB0, {mask});
}

Bytes NetGatewayCommand(std::uint32_t gateway) {
    return AddressCommand(0xB1, {gateway});
}

Bytes NetAddressesCommand(std::uint32_t ip, std::uint32_t mask, std::uint32_t gateway) {
    return AddressCommand(0xB2, {ip, mask, gateway});
}

std::optional<Bytes> WifiCommand(const WifiSettings& wifi) {
    return WithWifi(SettingsCommand(0xB3, {}), wifi, false);
}

std::optional<Bytes> NetEverythingCommand(std::uint32_t ip, std::uint32_t mask,
                                          std::uint32_t gateway, const WifiSettings& wifi) {
    return WithWifi(AddressCommand(0xB4, {ip, mask, gateway}), wifi, true);
}

std::size_t WifiTextRoom(bool everything) {
    return kNetSettingFrameSize - (everything ? kEverythingFixed : kWifiFixed);
}

std::size_t WifiTextBytes(const WifiSettings& wifi) {
    return ToAnsiBytes(wifi.ssid).size() + ToAnsiBytes(wifi.key).size();
}
