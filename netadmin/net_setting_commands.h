#pragma once

// The printer's own network and Wi-Fi settings as settings commands: addresses go as four
// bytes, first octet first; the Wi-Fi part is the key type, then the network name and the key
// in the 8-bit code page, each followed by one 00.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/bytes.h"

// The printer assembles each command in a buffer of this size.
inline constexpr std::size_t kNetSettingFrameSize = 1024;

// Key types of the Wi-Fi settings, by the index that is sent and stored.
const QStringList& WifiKeyTypes();
// The index for a list text or a number 0..9; nothing for anything else.
std::optional<int> WifiKeyTypeIndex(const QString& text);
// The key-type byte: the index 0..9, FF for no selection (any other index).
std::uint8_t WifiKeyTypeByte(int index);

Bytes NetIpCommand(std::uint32_t ip);            // 1F 1B 1F 22, IP
Bytes NetMaskCommand(std::uint32_t mask);        // 1F 1B 1F B0, mask
Bytes NetGatewayCommand(std::uint32_t gateway);  // 1F 1B 1F B1, gateway
Bytes NetAddressesCommand(std::uint32_t ip, std::uint32_t mask, std::uint32_t gateway);  // B2

struct WifiSettings {
    QString ssid;
    QString key;
    int keyType = -1;  // list index, -1 for no selection
};

// 1F 1B 1F B3 and the Wi-Fi part; nothing when the name and key do not fit the frame.
std::optional<Bytes> WifiCommand(const WifiSettings& wifi);
// 1F 1B 1F B4, the three addresses and the Wi-Fi part; nothing when it does not fit.
std::optional<Bytes> NetEverythingCommand(std::uint32_t ip, std::uint32_t mask,
                                          std::uint32_t gateway, const WifiSettings& wifi);

// How many bytes the name and key may take together in each command (1017 and 1005), and how
// many they take.
std::size_t WifiTextRoom(bool everything);
std::size_t WifiTextBytes(const WifiSettings& wifi);
