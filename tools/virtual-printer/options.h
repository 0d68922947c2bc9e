#pragma once

// The virtual printer's command line.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

struct VirtualPrinterOptions {
    std::vector<std::uint32_t> addresses;  // host byte order; 127.0.0.1 when none is given
    std::uint16_t printPort = 9100;
    std::uint16_t configPort = 4000;
    int model = 80;               // 58, 76 or 80
    bool startsInChinese = true;  // --kanji on|off
    QString outDir = QStringLiteral("virtual-printer-out");
    // What each printer's folder may hold of receipts and event log before the oldest go.
    std::int64_t keepBytes = std::int64_t{256} << 20;
    bool serial = false;
    bool window = false;
    bool help = false;
};

// The addresses of "A.B.C.D" or "A.B.C.D-E" (every address from D to E in the last octet).
std::optional<std::vector<std::uint32_t>> ParseListenAddresses(const QString& text);

// "64M", "2G", "500K" or a count of bytes; nothing for another text or a size under 1 MiB.
std::optional<std::int64_t> ParseKeepSize(const QString& text);

// The options of the arguments (without the program name); nothing and the reason in `error`
// for a bad one.
std::optional<VirtualPrinterOptions> ParseOptions(const QStringList& arguments, QString* error);

QString UsageText();
