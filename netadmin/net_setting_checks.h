#pragma once

// Values a printer can never use in its network and Wi-Fi settings: checked before a command
// is sent or stored, in the dialog and the command-line tool alike.

#include <QString>

#include "netadmin/net_setting.h"

// Why the command's values cannot be used (an address, a mask, the SSID's length, a key the
// key type does not allow); empty when they can.
QString UnusableNetSettingValue(NetCommand command, const NetSettingValues& values, bool chinese);

// A Wi-Fi key the key type allows: empty (the printer keeps its own); any for NULL and for no
// selection; WEP64 5 characters or
// 10 hex digits; WEP128 13 or 26; the WPA kinds 8 to 63 printable ASCII characters or 64 hex
// digits.
bool WifiKeyFitsType(const QString& key, int keyType);
