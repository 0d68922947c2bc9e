#include "tools/virtual-printer/printer_conditions.h"

#include <QStringList>

namespace {

std::uint8_t Bit(bool on, int bit) {
    return on ? static_cast<std::uint8_t>(1u << bit) : 0;
}

std::optional<bool> OnOff(const QString& word, const char* on, const char* off) {
    if (word == QLatin1String(on)) {
        return true;
    }
    if (word == QLatin1String(off)) {
        return false;
    }
    return std::nullopt;
}

const char* ErrorWord(PrinterError error) {
    switch (error) {
        case PrinterError::Fatal:
            return "fatal";
        case PrinterError::Recoverable:
            return "recoverable";
        case PrinterError::None:
            break;
    }
    return "none";
}

}  // namespace

Bytes ConfigStatusReply(const PrinterConditions& c) {
    const bool fatal = c.error == PrinterError::Fatal;
    const bool recoverable = c.error == PrinterError::Recoverable;
    return {static_cast<std::uint8_t>(0x10 | Bit(c.drawerOpen, 2) | Bit(c.offline, 3) |
                                      Bit(c.coverOpen, 5) | Bit(c.feeding, 6)),
            static_cast<std::uint8_t>(Bit(fatal, 5) | Bit(recoverable, 6)),
            static_cast<std::uint8_t>(Bit(c.paperOut, 2) | Bit(c.paperOut, 3)),
            static_cast<std::uint8_t>(Bit(c.nearEnd, 2) | Bit(c.nearEnd, 3))};
}

std::optional<std::uint8_t> RealTimeStatus(const PrinterConditions& c, std::uint8_t n) {
    const std::uint8_t fixed = 0x12;
    const bool anyError = c.error != PrinterError::None;
    // The printer stops (goes offline) with the cover open, out of paper or on an error.
    const bool offline = c.offline || c.coverOpen || c.paperOut || anyError;
    switch (n) {
        case 1:
            return fixed | Bit(c.drawerOpen, 2) | Bit(offline, 3);
        case 2:
            return fixed | Bit(c.coverOpen, 2) | Bit(c.feeding, 3) | Bit(c.paperOut, 5) |
                   Bit(anyError, 6);
        case 3:
            return fixed | Bit(c.error == PrinterError::Fatal, 5) |
                   Bit(c.error == PrinterError::Recoverable, 6);
        case 4:
            return fixed | Bit(c.nearEnd, 2) | Bit(c.nearEnd, 3) | Bit(c.paperOut, 5) |
                   Bit(c.paperOut, 6);
        default:
            return std::nullopt;
    }
}

std::optional<QString> ApplyConditionLine(PrinterConditions& c, const QString& line) {
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 2) {
        return QStringLiteral("expected a condition and a value: %1").arg(line);
    }
    const QString& name = words[0];
    const QString& value = words[1];
    std::optional<bool> flag;
    bool* target = nullptr;
    if (name == QLatin1String("paper-out")) {
        target = &c.paperOut;
    } else if (name == QLatin1String("near-end")) {
        target = &c.nearEnd;
    } else if (name == QLatin1String("cover-open")) {
        target = &c.coverOpen;
    } else if (name == QLatin1String("feed")) {
        target = &c.feeding;
    } else if (name == QLatin1String("offline")) {
        target = &c.offline;
    } else if (name == QLatin1String("drawer")) {
        flag = OnOff(value, "open", "closed");
        if (!flag) {
            return QStringLiteral("drawer takes open or closed, not %1").arg(value);
        }
        c.drawerOpen = *flag;
        return std::nullopt;
    } else if (name == QLatin1String("error")) {
        for (const PrinterError error :
             {PrinterError::None, PrinterError::Recoverable, PrinterError::Fatal}) {
            if (value == QLatin1String(ErrorWord(error))) {
                c.error = error;
                return std::nullopt;
            }
        }
        return QStringLiteral("error takes fatal, recoverable or none, not %1").arg(value);
    } else {
        return QStringLiteral("unknown condition: %1").arg(name);
    }
    flag = OnOff(value, "on", "off");
    if (!flag) {
        return QStringLiteral("%1 takes on or off, not %2").arg(name, value);
    }
    *target = *flag;
    return std::nullopt;
}

QString DescribeConditions(const PrinterConditions& c) {
    const auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    return QStringLiteral(
               "paper-out %1 near-end %2 cover-open %3 drawer %4 feed %5 error %6 "
               "offline %7")
        .arg(onOff(c.paperOut), onOff(c.nearEnd), onOff(c.coverOpen),
             c.drawerOpen ? QStringLiteral("open") : QStringLiteral("closed"), onOff(c.feeding),
             QLatin1String(ErrorWord(c.error)), onOff(c.offline));
}
