#pragma once

// Control texts of the printer network settings dialog, set while it opens in the interface
// language.

#include "core/message.h"

namespace net_setting_texts {

inline constexpr char kCaption[] = "Net Setting";
inline constexpr char kSsid[] = "SSID:";  // both languages

inline constexpr Message kNetGroup{"网络设置", "Net Setting"};
inline constexpr Message kIpLabel{"IP地址(I):", "IP Address:"};
inline constexpr Message kMaskLabel{"子网掩码(U):", "NetMask Address:"};
inline constexpr Message kGatewayLabel{"默认网关(D):", "GateWay Address:"};
inline constexpr Message kSetIp{"设置IP", "SetIPAddr"};
inline constexpr Message kSetMask{"设置掩码", "SetNetMask"};
inline constexpr Message kSetGateway{"设置网关", "SetGateWay"};
inline constexpr Message kSetAddresses{"同时设置以上三项", "Set above contents"};
inline constexpr Message kWifiGroup{"WIFI设置", "WIFI Setting"};
inline constexpr Message kKeyLabel{"WIFI密码:", "WIFI Key"};
inline constexpr Message kKeyTypeLabel{"加密类型:", "Key Type"};
inline constexpr Message kSetWifi{"WIFI设置以上内容", "Set above contents"};
inline constexpr Message kSetAll{"全部设置", "Setting All"};
inline constexpr Message kReturn{"返回", "Return"};

}  // namespace net_setting_texts
