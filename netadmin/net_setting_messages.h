#pragma once

// Messages of the printer network and Wi-Fi settings.

#include "core/message.h"

namespace net_setting_messages {

// %1: bytes the name and key take in the printer's code page, %2: bytes the command holds.
inline constexpr Message kWifiTooLong{
    "SSID和WIFI密码共 %1 字节,超过命令所能容纳的 %2 字节。未发送,也未保存。",
    "The SSID and the WIFI key take %1 bytes together, more than the %2 bytes the command can "
    "hold. Nothing was sent or stored."};

// %1: the address.
inline constexpr Message kIpUnusable{
    "IP地址 %1 不能用于打印机。未发送,也未保存。",
    "The IP address %1 cannot be a printer's address. Nothing was sent or stored."};
inline constexpr Message kMaskUnusable{
    "子网掩码 %1 无效(必须是连续的1后跟连续的0,如 255.255.255.0)。未发送,也未保存。",
    "The subnet mask %1 is not valid (ones then zeros, such as 255.255.255.0). Nothing was sent "
    "or stored."};
inline constexpr Message kGatewayUnusable{
    "网关 %1 不能用于打印机。未发送,也未保存。",
    "The gateway %1 cannot be a printer's gateway. Nothing was sent or stored."};
// %1: the bytes the name takes.
inline constexpr Message kSsidLength{
    "SSID必须为1到32字节(现为 %1 字节)。未发送,也未保存。",
    "The SSID must take 1 to 32 bytes (it takes %1). Nothing was sent or stored."};
// %1: the key type, %2: what it allows.
inline constexpr Message kKeyNotAllowed{
    "密钥类型 %1 的WIFI密码必须为 %2。未发送,也未保存。",
    "A WIFI key of type %1 must be %2. Nothing was sent or stored."};
inline constexpr Message kWepKeyRule{"5个字符或10个十六进制数字", "5 characters or 10 hex digits"};
inline constexpr Message kWep128KeyRule{"13个字符或26个十六进制数字",
                                        "13 characters or 26 hex digits"};
inline constexpr Message kWpaKeyRule{"8到63个可打印ASCII字符或64个十六进制数字",
                                     "8 to 63 printable ASCII characters or 64 hex digits"};

}  // namespace net_setting_messages
