#include "tools/virtual-printer/options.h"

#include "core/dotted_quad.h"

std::optional<std::vector<std::uint32_t>> ParseListenAddresses(const QString& text) {
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const auto first = ParseDottedQuad(dash < 0 ? text : text.left(dash));
    if (!first) {
        return std::nullopt;
    }
    if (dash < 0) {
        return std::vector<std::uint32_t>{*first};
    }
    bool ok = false;
    const int last = text.mid(dash + 1).toInt(&ok);
    const int start = static_cast<int>(*first & 0xFF);
    if (!ok || last < start || last > 255) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> addresses;
    for (int octet = start; octet <= last; ++octet) {
        addresses.push_back((*first & 0xFFFFFF00u) | static_cast<std::uint32_t>(octet));
    }
    return addresses;
}

namespace {

std::optional<std::uint16_t> Port(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<std::int64_t> ParseKeepSize(const QString& text) {
    static const QString kUnits = QStringLiteral("KMG");
    const qsizetype unit = text.isEmpty() ? -1 : kUnits.indexOf(text.back().toUpper());
    bool ok = false;
    const qint64 count = (unit < 0 ? text : text.chopped(1)).toLongLong(&ok);
    const int shift = unit < 0 ? 0 : 10 * static_cast<int>(unit + 1);
    if (!ok || count <= 0 || count > (std::int64_t{1} << (50 - shift))) {
        return std::nullopt;
    }
    const std::int64_t bytes = count << shift;
    if (bytes < (std::int64_t{1} << 20)) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<VirtualPrinterOptions> ParseOptions(const QStringList& arguments, QString* error) {
    VirtualPrinterOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        const bool takesValue =
            option == QLatin1String("--listen") || option == QLatin1String("--print-port") ||
            option == QLatin1String("--config-port") || option == QLatin1String("--model") ||
            option == QLatin1String("--out") || option == QLatin1String("--keep") ||
            option == QLatin1String("--kanji");
        if (takesValue && i + 1 >= arguments.size()) {
            *error = QStringLiteral("%1 needs a value").arg(option);
            return std::nullopt;
        }
        const QString value = takesValue ? arguments[++i] : QString();
        if (option == QLatin1String("--listen")) {
            const auto addresses = ParseListenAddresses(value);
            if (!addresses) {
                *error = QStringLiteral("not an address or range: %1").arg(value);
                return std::nullopt;
            }
            options.addresses.insert(options.addresses.end(), addresses->begin(), addresses->end());
        } else if (option == QLatin1String("--print-port") ||
                   option == QLatin1String("--config-port")) {
            const auto port = Port(value);
            if (!port) {
                *error = QStringLiteral("not a port: %1").arg(value);
                return std::nullopt;
            }
            (option == QLatin1String("--print-port") ? options.printPort : options.configPort) =
                *port;
        } else if (option == QLatin1String("--model")) {
            if (value != QLatin1String("80") && value != QLatin1String("58") &&
                value != QLatin1String("76")) {
                *error = QStringLiteral("--model takes 80, 76 or 58, not %1").arg(value);
                return std::nullopt;
            }
            options.model = value.toInt();
        } else if (option == QLatin1String("--kanji")) {
            if (value != QLatin1String("on") && value != QLatin1String("off")) {
                *error = QStringLiteral("--kanji takes on or off, not %1").arg(value);
                return std::nullopt;
            }
            options.startsInChinese = value == QLatin1String("on");
        } else if (option == QLatin1String("--out")) {
            options.outDir = value;
        } else if (option == QLatin1String("--keep")) {
            const auto keep = ParseKeepSize(value);
            if (!keep) {
                *error = QStringLiteral("--keep takes a size of at least 1M (500M, 2G), not %1")
                             .arg(value);
                return std::nullopt;
            }
            options.keepBytes = *keep;
        } else if (option == QLatin1String("--serial")) {
            options.serial = true;
        } else if (option == QLatin1String("--window")) {
            options.window = true;
        } else if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            options.help = true;
        } else {
            *error = QStringLiteral("unknown option: %1").arg(option);
            return std::nullopt;
        }
    }
    if (options.addresses.empty()) {
        options.addresses.push_back(0x7F000001u);
    }
    if (options.printPort == options.configPort) {
        *error = QStringLiteral("the print and configuration ports must differ");
        return std::nullopt;
    }
    return options;
}

QString UsageText() {
    return QStringLiteral(
        "tarnwick-virtual-printer [--listen ADDRESS | --listen FIRST-LAST]... [--print-port 9100]\n"
        "                         [--config-port 4000] [--model 80|76|58] [--out DIR] [--serial]\n"
        "                         [--window] [--keep 256M] [--kanji on|off]\n"
        "tarnwick-virtual-printer render FILE... --out DIR [--model 80|76|58] [--kanji on|off]\n"
        "A software receipt printer. Each address (127.0.0.2-65 means .2 to .65) is a printer\n"
        "with its own state; DIR/ADDRESS/ holds its receipts (receipt-NNNN.png) and events.jsonl.\n"
        "Lines on standard input change the status: paper-out on|off, near-end on|off,\n"
        "cover-open on|off, drawer open|closed, feed on|off, error fatal|recoverable|none,\n"
        "offline on|off, each optionally prefixed by @ADDRESS; 'state' prints them, 'quit' "
        "ends.\n"
        "render prints byte files into DIR (receipt-NNNN.png, its text in receipt-NNNN.txt) and "
        "ends.\n"
        "--keep bounds each printer's folder: past it the oldest receipts and event log\n"
        "segments are removed.\n"
        "--model 76 is the impact printer: 63.5 mm of print, its own dot pitch, ESC r in red.\n"
        "--kanji off starts the printer outside Chinese (GBK) mode; on is the default.\n"
        "--window shows the paper roll, the event log and switches for the conditions;\n"
        "closing it ends the program.\n");
}
