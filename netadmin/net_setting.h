#pragma once

// The printer network and Wi-Fi settings: the values the dialog edits, how they are kept in
// Printer.ini (section NET), and the command each button sends. The commands travel over the
// selected link like any print data, so a printer can be set up over USB or serial before it
// is on a network.

#include <QString>
#include <optional>

#include "core/bytes.h"
#include "netadmin/net_setting_commands.h"

class LinkManager;

struct NetSettingValues {
    std::uint32_t ip = 0;  // host byte order, first octet most significant
    std::uint32_t mask = 0;
    std::uint32_t gateway = 0;
    WifiSettings wifi;
};

// The six commands, one per button.
enum class NetCommand { Ip, Mask, Gateway, Addresses, Wifi, Everything };

// The values as Printer.ini keeps them, with their defaults; an address that is no address is
// 255.255.255.255, a key type outside 0..9 is no selection (-1).
NetSettingValues LoadNetSettingValues();

// Stores what the command keeps: the three addresses (Addresses), the Wi-Fi values (Wifi) or
// both (Everything); nothing for the single-address commands. KEYT -1 for no selection.
void StoreNetSettingValues(NetCommand command, const NetSettingValues& values);

// The command's bytes; nothing when the name and key do not fit its frame.
std::optional<Bytes> NetSettingCommand(NetCommand command, const NetSettingValues& values);

// Why NetSettingCommand refuses the values, naming the limit; empty when they fit.
QString NetSettingRefusal(NetCommand command, const NetSettingValues& values, bool chinese);

// Sends the command over the selected link; the link's status text is left as it is. False
// when refused or not sent.
bool SendNetSetting(LinkManager& links, NetCommand command, const NetSettingValues& values);
