#pragma once

// Network-settings cases shared by the dialog's button test and the tarnwick-cli test: the
// dialog's values when a button is clicked, the command line that does the same, and the bytes
// the printer must receive (over the print link) from both.

#include <QStringList>
#include <vector>

#include "netadmin/net_setting.h"

namespace net_setting_cases {

struct Case {
    const char* name;
    NetSettingValues values;
    int button;  // the dialog's button (CNetSetting::ControlId)
    QStringList cli;
    const char* bytes;  // hex as HexText writes it
};

inline NetSettingValues Values(const char* ssid = "", const char* key = "", int keyType = 6) {
    NetSettingValues values;
    values.ip = 0xC0A80157;       // 192.168.1.87
    values.mask = 0xFFFFFF00;     // 255.255.255.0
    values.gateway = 0xC0A80101;  // 192.168.1.1
    values.wifi = {QString::fromUtf8(ssid), QString::fromUtf8(key), keyType};
    return values;
}

inline std::vector<Case> Cases() {
    return {
        {"ip", Values(), 1190, {"net-ip", "192.168.1.87"}, "1F 1B 1F 22 C0 A8 01 57"},
        {"mask", Values(), 1191, {"net-mask", "255.255.255.0"}, "1F 1B 1F B0 FF FF FF 00"},
        {"gateway", Values(), 1192, {"net-gateway", "192.168.1.1"}, "1F 1B 1F B1 C0 A8 01 01"},
        {"all three",
         Values(),
         1193,
         {"net-all", "192.168.1.87", "255.255.255.0", "192.168.1.1"},
         "1F 1B 1F B2 C0 A8 01 57 FF FF FF 00 C0 A8 01 01"},
        {"wifi shop",
         Values("shop", "", 6),
         1022,
         {"wifi", "shop", "", "WPA2_AES_PSK"},
         "1F 1B 1F B3 06 73 68 6F 70 00 00"},
        {"wifi in Chinese",
         Values("咖啡", "k1234567", 9),
         1022,
         {"wifi", QString::fromUtf8("咖啡"), "k1234567", "9"},
         "1F 1B 1F B3 09 BF A7 B7 C8 00 6B 31 32 33 34 35 36 37 00"},
        {"everything",
         Values("shop", "key", 0),
         1196,
         {"net-everything", "192.168.1.87", "255.255.255.0", "192.168.1.1", "shop", "key", "NULL"},
         "1F 1B 1F B4 C0 A8 01 57 FF FF FF 00 C0 A8 01 01 00 73 68 6F 70 00 6B 65 79 00"},
    };
}

}  // namespace net_setting_cases
