// discover: the network printers of the machine's subnets, or of one given subnet.
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/resource.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <bit>
#include <chrono>

#include "cli_args.h"
#include "cli_commands.h"
#include "cli_console.h"
#include "cli_lamp_words.h"
#include "cli_options.h"
#include "core/dotted_quad.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "netadmin/printer_discovery.h"

namespace {

// The widest subnet scanned: by default /24 (an interface with a wider one must be named with
// --subnet), given explicitly /16.
constexpr int kWidestDefaultPrefix = 24;
constexpr int kWidestExplicitPrefix = 16;

struct Subnet {
    std::uint32_t network = 0;
    int prefix = 32;
    QString text() const { return QStringLiteral("%1/%2").arg(DottedQuad(network)).arg(prefix); }
    bool operator==(const Subnet&) const = default;
};

std::uint32_t Mask(int prefix) {
    return prefix == 0 ? 0 : 0xFFFFFFFFu << (32 - prefix);
}

std::optional<Subnet> ParseSubnet(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^([0-9.]+)/([0-9]{1,2})$"));
    const auto match = form.match(text.trimmed());
    const auto address = match.hasMatch() ? ParseDottedQuad(match.captured(1)) : std::nullopt;
    const int prefix = match.captured(2).toInt();
    if (!address || prefix > 32) {
        return std::nullopt;
    }
    return Subnet{*address & Mask(prefix), prefix};
}

// The subnets of the up, non-loopback interfaces; the usage error when one is wider than /24
// or there is none.
std::optional<QString> InterfaceSubnets(std::vector<Subnet>& out) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return QStringLiteral("the interfaces cannot be read: give --subnet");
    }
    QStringList tooWide;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || !entry->ifa_netmask || entry->ifa_addr->sa_family != AF_INET ||
            !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK)) {
            continue;
        }
        const auto host = [](const sockaddr* a) {
            return ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr);
        };
        const int prefix = std::popcount(host(entry->ifa_netmask));
        const Subnet subnet{host(entry->ifa_addr) & Mask(prefix), prefix};
        if (prefix < kWidestDefaultPrefix) {
            tooWide << QStringLiteral("%1 (%2)").arg(subnet.text(),
                                                     QString::fromLocal8Bit(entry->ifa_name));
        } else if (std::find(out.begin(), out.end(), subnet) == out.end()) {
            out.push_back(subnet);
        }
    }
    ::freeifaddrs(list);
    if (!tooWide.isEmpty()) {
        return QStringLiteral("%1 is wider than /%2: give --subnet A.B.C.D/NN (at most /%3)")
            .arg(tooWide.join(QStringLiteral(", ")))
            .arg(kWidestDefaultPrefix)
            .arg(kWidestExplicitPrefix);
    }
    if (out.empty()) {
        return QStringLiteral("no interface is up with an IPv4 address: give --subnet");
    }
    return std::nullopt;
}

// Every printer found keeps its print-port connection until its real-time status is read, and
// 256 connects are under way beside them: on a /16 the default limit of descriptors would run
// out, so the soft limit is raised to the hard one.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// The lamps in words: "all green", or those apart from the most common colour and then
// "others COLOUR".
QString LampWords(const LampStates& lamps) {
    QMap<Lamp, int> counts;
    for (const Lamp lamp : lamps) {
        ++counts[lamp];
    }
    const Lamp common = std::max_element(counts.begin(), counts.end()).key();
    if (counts.size() == 1) {
        return QStringLiteral("all ") + ColourWord(common);
    }
    QStringList words;
    for (int n = 0; n < kLampCount; ++n) {
        if (lamps[n] != common) {
            words << LampLabel(n) + QLatin1Char(' ') + ColourWord(lamps[n]);
        }
    }
    return words.join(QStringLiteral(", ")) + QStringLiteral(", others ") + ColourWord(common);
}

QString Hex(std::uint32_t value, int digits) {
    return QStringLiteral("0x%1").arg(value, digits, 16, QLatin1Char('0'));
}

QString TextLine(const DiscoveredPrinter& printer) {
    return QStringLiteral("%1  ports %2  status %3  real-time %4  lamps: %5")
        .arg(DottedQuad(printer.address),
             printer.configPortOpen ? QStringLiteral("9100,4000") : QStringLiteral("9100"),
             printer.status ? Hex(*printer.status, 8) : QStringLiteral("-"),
             printer.realTimeStatus ? Hex(*printer.realTimeStatus, 2) : QStringLiteral("-"),
             LampWords(printer.lamps()));
}

QString JsonLine(const DiscoveredPrinter& printer) {
    QJsonArray ports{kPrintPort};
    if (printer.configPortOpen) {
        ports.append(kConfigPort);
    }
    QJsonObject lamps;
    const LampStates states = printer.lamps();
    for (int n = 0; n < kLampCount; ++n) {
        lamps.insert(LampLabel(n), ColourWord(states[n]));
    }
    const QJsonObject object{
        {"address", DottedQuad(printer.address)},
        {"ports", ports},
        {"status", printer.status ? QJsonValue(Hex(*printer.status, 8)) : QJsonValue()},
        {"realtime",
         printer.realTimeStatus ? QJsonValue(Hex(*printer.realTimeStatus, 2)) : QJsonValue()},
        {"lamps", lamps},
    };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

int RunDiscover(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 0, args, {"--json"}, {"--subnet", "--timeout"})) {
        return *exit;
    }
    DiscoveryOptions options;
    const timeval linkTimeout = links.settings().netTimeout;
    options.connectTimeoutMs =
        static_cast<int>(linkTimeout.tv_sec * 1000 + linkTimeout.tv_usec / 1000);
    if (args.values.contains("--timeout")) {
        const auto ms = ParseIntInRange(args.values["--timeout"], 1, 30000);
        if (!ms) {
            return Usage(QStringLiteral("--timeout: \"%1\" is not a number of milliseconds from 1 "
                                        "to 30000")
                             .arg(args.values["--timeout"]));
        }
        options.connectTimeoutMs = *ms;
    }
    std::vector<Subnet> subnets;
    if (args.values.contains("--subnet")) {
        const auto subnet = ParseSubnet(args.values["--subnet"]);
        if (!subnet || subnet->prefix < kWidestExplicitPrefix) {
            return Usage(QStringLiteral("--subnet: \"%1\" is not a subnet A.B.C.D/NN of /%2 to /32")
                             .arg(args.values["--subnet"])
                             .arg(kWidestExplicitPrefix));
        }
        subnets.push_back(*subnet);
    } else if (const auto error = InterfaceSubnets(subnets)) {
        return Usage(*error);
    }

    std::vector<std::uint32_t> addresses;
    QStringList names;
    for (const Subnet& subnet : subnets) {
        const auto hosts = SubnetHosts(subnet.network, subnet.prefix);
        addresses.insert(addresses.end(), hosts.begin(), hosts.end());
        names << subnet.text();
    }
    RaiseDescriptorLimit();
    const auto started = std::chrono::steady_clock::now();
    const std::vector<DiscoveredPrinter> printers = DiscoverPrinters(addresses, options);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);

    const bool json = args.flags.contains("--json");
    CliConsole console;
    for (const DiscoveredPrinter& printer : printers) {
        console.showStatusText(json ? JsonLine(printer) : TextLine(printer));
    }
    if (!json) {
        console.showStatusText(QStringLiteral("%1 printer(s) found on %2 (%3 addresses, %4 ms)")
                                   .arg(printers.size())
                                   .arg(names.join(QStringLiteral(", ")))
                                   .arg(addresses.size())
                                   .arg(elapsed.count()));
    }
    return kExitOk;
}

}  // namespace

QList<CliCommand> DiscoverCliCommands() {
    return {
        {"discover", "[--subnet A.B.C.D/NN] [--timeout MS] [--json]",
         "find the network printers (print port 9100 open) and read their status", RunDiscover},
    };
}
