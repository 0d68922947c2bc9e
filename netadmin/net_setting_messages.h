#pragma once

// Messages of the printer network and Wi-Fi settings.

#include "core/message.h"

namespace net_setting_messages {

// %1: bytes the name and key take in the printer's code page, %2: bytes the command holds.
inline constexpr Message kWifiTooLong{
    "SSID和WIFI密码共 %1 字节,超过命令所能容纳的 %2 字节。未发送,也未保存。",
    "The SSID and the WIFI key take %1 bytes together, more than the %2 bytes the command can "
    "hold. Nothing was sent or stored."};

}  // namespace net_setting_messages
