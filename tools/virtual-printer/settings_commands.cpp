// The interpreter's settings commands (1F 1B 1F, a function byte, its parameters): decoded into
// words with the values sent, and applied to the printer's stored settings.

#include <QByteArray>
#include <QStringList>
#include <algorithm>

#include "config/dip_byte.h"
#include "config/dip_texts.h"
#include "config/interface_commands.h"
#include "config/settings_command.h"
#include "core/ansi_text.h"
#include "core/message.h"
#include "netadmin/net_setting_commands.h"
#include "tools/virtual-printer/code_pages.h"
#include "tools/virtual-printer/command_steps.h"
#include "tools/virtual-printer/escpos_interpreter.h"

namespace {

using namespace command_steps;

constexpr std::size_t kHeader = 4;  // 1F 1B 1F and the function byte
// The printer collects a settings command with texts in a buffer of this size.
constexpr std::size_t kTextFrameLimit = 1024;

QString Address(const std::uint8_t* p) {
    return QStringLiteral("%1.%2.%3.%4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
}

QString Ansi(const std::uint8_t* begin, const std::uint8_t* end) {
    return FromAnsi(QByteArray(reinterpret_cast<const char*>(begin), end - begin));
}

QString DipMeaning(std::uint8_t byte, int paperDots) {
    const bool p80 = paperDots >= 576;
    const DipFamily family = p80 ? DipFamily::P80 : DipFamily::P58;
    const auto masks = DipPairMasks(family);
    QStringList parts;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        const dip_texts::DipPair& pair = p80 ? dip_texts::kP80Pairs[i] : dip_texts::kP58Pairs[i];
        parts << QStringLiteral("%1 %2").arg(
            Text(pair.group, false), QLatin1String((byte & masks[i]) ? pair.second : pair.first));
    }
    if (p80) {
        const DipChoices choices = RestoreDipChoices(family, byte);
        parts << QStringLiteral("Serial baudrate %1")
                     .arg(QLatin1String(
                         dip_texts::kP80BaudItems[std::clamp(choices.baudPosition, 0, 3)]));
    }
    return QStringLiteral("DIP byte %1 for the %2 mm printer: %3")
        .arg(QString::number(byte, 16).rightJustified(2, QLatin1Char('0')).toUpper())
        .arg(p80 ? 80 : 58)
        .arg(parts.join(QStringLiteral(", ")));
}

// The end of a zero-terminated text starting at `from` (the zero's index), if it is there.
std::optional<std::size_t> TextEnd(const std::uint8_t* p, std::size_t n, std::size_t from) {
    const auto end = std::find(p + std::min(from, n), p + n, 0);
    if (end == p + n) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(end - p);
}

}  // namespace

EscPosInterpreter::Step EscPosInterpreter::parseSettings(const std::uint8_t* p, std::size_t n) {
    const std::size_t have = std::min<std::size_t>(n, 3);
    if (!std::equal(p, p + have, std::begin(kSettingsCommandPrefix))) {
        return unknown(p, 1);
    }
    if (n < kHeader) {
        return kNeedMore;
    }
    const std::uint8_t function = p[3];
    const std::uint8_t* a = p + kHeader;  // the parameters
    const std::size_t room = n - kHeader;
    QString name;
    QString meaning;
    std::size_t length = 0;
    const auto fixed = [&](std::size_t count) {
        length = count;
        return room >= count;
    };
    auto store = [&](const QString& key, const QString& value) {
        m_memory.settings[key] = value;
        name = key;
        meaning = QStringLiteral("%1 %2").arg(key, value);
    };
    switch (function) {
        case 0xFF:
            if (!fixed(3)) {
                return kNeedMore;
            }
            m_memory.defaultCodePage = a[0];
            m_mode.codePage = a[0];
            store(QStringLiteral("code page"),
                  QStringLiteral("%1 (%2)").arg(a[0]).arg(CodePageName(a[0])));
            break;
        case 0x42:
            if (!fixed(6)) {
                return kNeedMore;
            }
            store(QStringLiteral("buzzer"), a[3] == 0x08   ? QStringLiteral("on")
                                            : a[3] == 0x06 ? QStringLiteral("off")
                                                           : QStringLiteral("value %1").arg(a[3]));
            break;
        case 0x60:
            if (!fixed(6)) {
                return kNeedMore;
            }
            store(QStringLiteral("density"), a[3] == 0x33   ? QStringLiteral("light")
                                             : a[3] == 0x55 ? QStringLiteral("normal")
                                             : a[3] == 0x77 ? QStringLiteral("dark")
                                                            : QStringLiteral("value %1").arg(a[3]));
            break;
        case 0xBE:
            if (!fixed(3)) {
                return kNeedMore;
            }
            store(QStringLiteral("serial speed"),
                  a[0] < 4 ? QStringLiteral("%1 bit/s").arg(kPrinterBaudRates[a[0]])
                           : QStringLiteral("unknown position %1").arg(a[0]));
            break;
        case 0xB8:
            if (!fixed(4)) {
                return kNeedMore;
            }
            store(QStringLiteral("USB mode"), a[2] == 0 ? QStringLiteral("printer class")
                                                        : QStringLiteral("virtual serial port"));
            break;
        case 0x83:
            if (!fixed(5)) {
                return kNeedMore;
            }
            store(a[3] == 0x31 ? QStringLiteral("black mark sensitivity (high)")
                               : QStringLiteral("black mark sensitivity"),
                  QString::number(a[4]));
            break;
        case 0x80:
            if (room < 4) {
                return kNeedMore;
            }
            length = a[3] == 0x66 ? 5 : 4;
            if (room < length) {
                return kNeedMore;
            }
            store(QStringLiteral("black mark mode"),
                  a[3] == 0x44 ? QStringLiteral("on") : QStringLiteral("off"));
            break;
        case 0x81:
        case 0x82:
            if (!fixed(6)) {
                return kNeedMore;
            }
            store(function == 0x81 ? QStringLiteral("black mark maximum length")
                                   : QStringLiteral("black mark maximum width"),
                  QStringLiteral("%1 dots (%2 mm)")
                      .arg(a[3] | (a[4] << 8))
                      .arg((a[3] | (a[4] << 8)) / 8));
            break;
        case 0xBF:
            if (!fixed(2)) {
                return kNeedMore;
            }
            m_memory.settings[QStringLiteral("DIP")] = QString::number(a[0], 16).toUpper();
            name = QStringLiteral("DIP");
            meaning = DipMeaning(a[0], m_memory.paperDots);
            break;
        case 0x22:
            if (!fixed(4)) {
                return kNeedMore;
            }
            store(QStringLiteral("network address"), Address(a));
            break;
        case 0xB0:
        case 0xB1:
            if (!fixed(4)) {
                return kNeedMore;
            }
            store(function == 0xB0 ? QStringLiteral("network mask")
                                   : QStringLiteral("network gateway"),
                  Address(a));
            break;
        case 0xB2:
            if (!fixed(12)) {
                return kNeedMore;
            }
            m_memory.settings[QStringLiteral("network address")] = Address(a);
            m_memory.settings[QStringLiteral("network mask")] = Address(a + 4);
            m_memory.settings[QStringLiteral("network gateway")] = Address(a + 8);
            name = QStringLiteral("network");
            meaning = QStringLiteral("network address %1, mask %2, gateway %3")
                          .arg(Address(a), Address(a + 4), Address(a + 8));
            break;
        case 0x33:
            if (!fixed(5)) {
                return kNeedMore;
            }
            store(QStringLiteral("identifier"), Address(a));
            break;
        case 0x91:
            if (room < 3) {
                return kNeedMore;
            }
            if (a[1] == 'I' && a[2] == 'P') {
                if (!fixed(7)) {
                    return kNeedMore;
                }
                store(QStringLiteral("network address"), Address(a + 3));
            } else if (a[1] == 'I' && a[2] == 'D') {
                if (!fixed(10)) {
                    return kNeedMore;
                }
                store(QStringLiteral("identifier"), Address(a + 5));
            } else {
                return unknown(p, kHeader);
            }
            break;
        case 0xB3:
        case 0xB4:
        case 0x62:
            return parseSettingsText(p, n);
        default:
            event(QStringLiteral("settings %1").arg(function, 2, 16, QLatin1Char('0')).toUpper(),
                  QStringLiteral("unknown settings function, skipped"), p, kHeader);
            return {kHeader, 0};
    }
    event(QStringLiteral("settings: %1").arg(name), meaning, p, kHeader + length);
    return {kHeader + length, 0};
}

// The settings commands with texts: Wi-Fi (B3), everything (B4), Bluetooth (62). Their end is
// found by their zero bytes, within the printer's frame size.
EscPosInterpreter::Step EscPosInterpreter::parseSettingsText(const std::uint8_t* p, std::size_t n) {
    const std::size_t limit = std::min(n, kTextFrameLimit);
    const auto malformed = [&]() -> Step {
        if (n < kTextFrameLimit) {
            return kNeedMore;
        }
        event(QStringLiteral("settings"),
              QStringLiteral("settings command with no end within %1 bytes, skipped")
                  .arg(kTextFrameLimit),
              p, kHeader);
        return {kHeader, 0};
    };
    const std::uint8_t function = p[3];
    if (function == 0x62) {
        // 62 74 73 0D 0A, lines ended by 0D 0A, then 00 00.
        for (std::size_t i = kHeader; i + 1 < limit; ++i) {
            if (p[i] == 0 && p[i + 1] == 0) {
                const QString text = Ansi(p + kHeader, p + i);
                QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
                if (!lines.isEmpty() && lines.front() == QLatin1String("ts")) {
                    lines.removeFirst();
                }
                QStringList words;
                for (const QString& line : lines) {
                    if (line.startsWith(QLatin1String("AT+NAME"))) {
                        m_memory.settings[QStringLiteral("Bluetooth name")] = line.mid(7);
                        words << QStringLiteral("name \"%1\"").arg(line.mid(7));
                    } else if (line.startsWith(QLatin1String("AT+PIN"))) {
                        m_memory.settings[QStringLiteral("Bluetooth PIN")] = line.mid(6);
                        words << QStringLiteral("PIN \"%1\"").arg(line.mid(6));
                    } else {
                        words << QStringLiteral("user line \"%1\"").arg(line);
                    }
                }
                event(QStringLiteral("settings: Bluetooth"),
                      QStringLiteral("Bluetooth %1").arg(words.join(QStringLiteral(", "))), p,
                      i + 2);
                return {i + 2, 0};
            }
        }
        return malformed();
    }
    const std::size_t addresses = function == 0xB4 ? 12 : 0;
    const std::size_t ssidStart = kHeader + addresses + 1;
    if (limit < ssidStart) {
        return malformed();
    }
    const auto ssidEnd = TextEnd(p, limit, ssidStart);
    const auto keyEnd = ssidEnd ? TextEnd(p, limit, *ssidEnd + 1) : std::nullopt;
    if (!keyEnd) {
        return malformed();
    }
    const std::uint8_t type = p[ssidStart - 1];
    const QString ssid = Ansi(p + ssidStart, p + *ssidEnd);
    const QString key = Ansi(p + *ssidEnd + 1, p + *keyEnd);
    const QString typeName =
        type < WifiKeyTypes().size() ? WifiKeyTypes()[type] : QStringLiteral("none (%1)").arg(type);
    m_memory.settings[QStringLiteral("Wi-Fi name")] = ssid;
    m_memory.settings[QStringLiteral("Wi-Fi key")] = key;
    m_memory.settings[QStringLiteral("Wi-Fi key type")] = typeName;
    QString meaning =
        QStringLiteral("Wi-Fi name \"%1\", key \"%2\", key type %3").arg(ssid, key, typeName);
    if (addresses > 0) {
        const std::uint8_t* a = p + kHeader;
        m_memory.settings[QStringLiteral("network address")] = Address(a);
        m_memory.settings[QStringLiteral("network mask")] = Address(a + 4);
        m_memory.settings[QStringLiteral("network gateway")] = Address(a + 8);
        meaning = QStringLiteral("network address %1, mask %2, gateway %3, ")
                      .arg(Address(a), Address(a + 4), Address(a + 8)) +
                  meaning;
    }
    event(QStringLiteral("settings: %1")
              .arg(addresses ? QStringLiteral("network and Wi-Fi") : QStringLiteral("Wi-Fi")),
          meaning, p, *keyEnd + 1);
    return {*keyEnd + 1, 0};
}
