#include "cli_printer_list.h"

#include <QRegularExpression>
#include <QSet>

#include "core/dotted_quad.h"
#include "core/regular_file.h"

namespace {

// A list file: one address a line; blank lines and everything after a '#' are ignored.
std::optional<QString> ReadList(const QString& path, std::vector<std::uint32_t>& out) {
    QString error;
    const auto file = RegularFile::open(path, &error);
    if (!file) {
        return QStringLiteral("--ip-list: %1").arg(error);
    }
    const auto data = file->readAll(&error);
    if (!data) {
        return QStringLiteral("--ip-list: %1").arg(error);
    }
    const QStringList lines = QString::fromUtf8(*data).split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const auto address = ParseDottedQuad(line);
        if (!address) {
            return QStringLiteral("--ip-list: %1 line %2: \"%3\" is not an address A.B.C.D")
                .arg(path)
                .arg(n + 1)
                .arg(line);
        }
        out.push_back(*address);
    }
    return std::nullopt;
}

// A.B.C.D-E: the addresses A.B.C.D up to A.B.C.E.
std::optional<QString> ReadRange(const QString& text, std::vector<std::uint32_t>& out) {
    static const QRegularExpression form(QStringLiteral("^([0-9.]+)-([0-9]{1,3})$"));
    const auto match = form.match(text.trimmed());
    const std::uint32_t first =
        (match.hasMatch() ? ParseDottedQuad(match.captured(1)) : std::nullopt)
            .value_or(0xFFFFFFFFu);
    const std::uint32_t last = match.captured(2).toUInt();
    if (first == 0xFFFFFFFFu || last > 255 || last < (first & 0xFFu)) {
        return QStringLiteral("--ip-range: \"%1\" is not a range A.B.C.D-E (D <= E <= 255)")
            .arg(text);
    }
    for (std::uint32_t host = first & 0xFFu; host <= last; ++host) {
        out.push_back((first & 0xFFFFFF00u) | host);
    }
    return std::nullopt;
}

}  // namespace

bool IsBatch(const LinkOptions& options) {
    int addresses = 0;
    for (const auto& [option, value] : options.printerSources) {
        if (option != QLatin1String("--ip") || ++addresses > 1) {
            return true;
        }
    }
    return false;
}

std::optional<QString> BatchPrinters(const LinkOptions& options, std::vector<std::uint32_t>& out) {
    std::vector<std::uint32_t> all;
    for (const auto& [option, value] : options.printerSources) {
        std::optional<QString> error;
        if (option == QLatin1String("--ip-list")) {
            error = ReadList(value, all);
        } else if (option == QLatin1String("--ip-range")) {
            error = ReadRange(value, all);
        } else if (const auto address = ParseDottedQuad(value)) {
            all.push_back(*address);
        }
        if (error) {
            return error;
        }
    }
    // A printer named twice (in a list and a range) still gets its bytes once.
    QSet<std::uint32_t> seen;
    out.clear();
    for (const std::uint32_t address : all) {
        if (!seen.contains(address)) {
            seen.insert(address);
            out.push_back(address);
        }
    }
    if (out.empty()) {
        return QStringLiteral("no printer address given (the lists are empty)");
    }
    return std::nullopt;
}
