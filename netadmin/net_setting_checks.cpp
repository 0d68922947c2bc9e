#include "netadmin/net_setting_checks.h"

#include <cctype>

#include "core/ansi_text.h"
#include "core/dotted_quad.h"
#include "netadmin/address_checks.h"
#include "netadmin/net_setting_messages.h"

using namespace net_setting_messages;

namespace {

constexpr int kKeyTypeNull = 0;
constexpr int kKeyTypeWep64 = 1;
constexpr int kKeyTypeWep128 = 2;
constexpr qsizetype kMaxSsidBytes = 32;

bool IsHexDigits(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() > 0x7F || !std::isxdigit(c.unicode())) {
            return false;
        }
    }
    return true;
}

bool IsPrintableAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
            return false;
        }
    }
    return true;
}

// Characters or hex digits: a key of `characters` printable characters, or twice as many hex
// digits.
bool CharactersOrHex(const QString& key, qsizetype characters) {
    return (key.size() == characters && IsPrintableAscii(key)) ||
           (key.size() == 2 * characters && IsHexDigits(key));
}

bool HasAddresses(NetCommand command) {
    return command == NetCommand::Addresses || command == NetCommand::Everything;
}

QString AddressText(const Message& message, std::uint32_t address, bool chinese) {
    return Text(message, chinese).arg(DottedQuad(address));
}

QString WifiRefusal(const WifiSettings& wifi, bool chinese) {
    const qsizetype ssidBytes = static_cast<qsizetype>(ToAnsiBytes(wifi.ssid).size());
    if (ssidBytes < 1 || ssidBytes > kMaxSsidBytes) {
        return Text(kSsidLength, chinese).arg(ssidBytes);
    }
    if (WifiKeyFitsType(wifi.key, wifi.keyType)) {
        return QString();
    }
    const Message& rule = wifi.keyType == kKeyTypeWep64    ? kWepKeyRule
                          : wifi.keyType == kKeyTypeWep128 ? kWep128KeyRule
                                                           : kWpaKeyRule;
    return Text(kKeyNotAllowed, chinese)
        .arg(WifiKeyTypes().value(wifi.keyType), Text(rule, chinese));
}

}  // namespace

bool WifiKeyFitsType(const QString& key, int keyType) {
    if (key.isEmpty() || keyType < 0 || keyType == kKeyTypeNull ||
        keyType >= WifiKeyTypes().size()) {
        return true;  // an open network ignores the key; no selection is sent as FF
    }
    if (keyType == kKeyTypeWep64) {
        return CharactersOrHex(key, 5);
    }
    if (keyType == kKeyTypeWep128) {
        return CharactersOrHex(key, 13);
    }
    // Empty: the printer keeps the key it has.
    return (key.size() >= 8 && key.size() <= 63 && IsPrintableAscii(key)) ||
           (key.size() == 64 && IsHexDigits(key));
}

QString UnusableNetSettingValue(NetCommand command, const NetSettingValues& values, bool chinese) {
    if ((command == NetCommand::Ip || HasAddresses(command)) && !IsPrinterAddress(values.ip)) {
        return AddressText(kIpUnusable, values.ip, chinese);
    }
    if ((command == NetCommand::Mask || HasAddresses(command)) && !IsContiguousMask(values.mask)) {
        return AddressText(kMaskUnusable, values.mask, chinese);
    }
    if ((command == NetCommand::Gateway || HasAddresses(command)) &&
        !IsPrinterAddress(values.gateway)) {
        return AddressText(kGatewayUnusable, values.gateway, chinese);
    }
    if (command == NetCommand::Wifi || command == NetCommand::Everything) {
        return WifiRefusal(values.wifi, chinese);
    }
    return QString();
}
