#include "netadmin/net_adapter_config.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "core/dotted_quad.h"
#include "link/net_helper_client.h"
#include "link/printer_path.h"
#include "netadmin/local_host_address.h"

namespace {

// A learned address (DHCP) is one the kernel will drop when its lifetime runs out.
bool IsLeased(const Ipv4Address& entry) {
    return !entry.permanent && entry.validLifetime != kInfiniteLifetime;
}

bool HoldsAddress(int ifindex, std::uint32_t address, int prefixLength) {
    const auto addresses = ReadIpv4Addresses();
    return addresses && std::any_of(addresses->begin(), addresses->end(), [&](const auto& a) {
               return a.ifindex == ifindex && a.address == address &&
                      a.prefixLength == prefixLength;
           });
}

bool HasDefaultRoute(int ifindex, std::uint32_t gateway) {
    const auto routes = ReadIpv4DefaultRoutes();
    return routes && std::any_of(routes->begin(), routes->end(), [&](const auto& r) {
               return r.ifindex == ifindex && r.gateway == gateway;
           });
}

}  // namespace

CNetAdapterConfig::~CNetAdapterConfig() {
    Close();
}

bool CNetAdapterConfig::ReadCurrentConfig() {
    m_read = false;
    m_lacksRights = false;
    m_viaHelper = false;
    const quint32 local = LocalHostAddress();
    const auto addresses = ReadIpv4Addresses();
    if (local == 0 || !addresses) {
        return false;
    }
    int selected = 0;
    for (const Ipv4Address& entry : *addresses) {
        if (entry.address == local) {
            selected = entry.ifindex;  // the last interface holding it wins
        }
    }
    if (selected == 0) {
        return false;
    }
    m_ifindex = selected;
    const auto first = std::find_if(addresses->begin(), addresses->end(),
                                    [&](const auto& a) { return a.ifindex == selected; });
    m_address = DottedQuad(first->address);
    m_mask = DottedQuad(MaskOfPrefix(first->prefixLength));
    m_dhcpEnabled = IsLeased(*first);
    m_gateway.clear();
    if (const auto routes = ReadIpv4DefaultRoutes()) {
        for (const Ipv4DefaultRoute& route : *routes) {
            if (route.ifindex == selected && route.gateway != 0) {
                m_gateway = DottedQuad(route.gateway);
                break;
            }
        }
    }
    readNameServers();
    m_dnsAutomatic = m_dhcpEnabled;
    if (!HasNetAdminRight()) {
        // Without the right of its own, the program changes the adapter through the helper,
        // which can add and remove the printer path and nothing else.
        if (!NetHelperUsable()) {
            m_lacksRights = true;
            return false;
        }
        m_viaHelper = true;
    }
    m_read = true;
    return true;
}

// The name servers the resolver uses; the system keeps them per machine, not per adapter.
void CNetAdapterConfig::readNameServers() {
    m_dns1.clear();
    m_dns2.clear();
    QFile file(QStringLiteral("/etc/resolv.conf"));
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    static const QRegularExpression line(QStringLiteral("^\\s*nameserver\\s+(\\S+)"));
    while (!file.atEnd() && m_dns2.isEmpty()) {
        const QString text = QString::fromUtf8(file.readLine(4096));
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch() || !ParseDottedQuad(match.captured(1))) {
            continue;
        }
        (m_dns1.isEmpty() ? m_dns1 : m_dns2) = match.captured(1);
    }
}

bool CNetAdapterConfig::SetStaticAddress(const QString& addressText, const QString& maskText) {
    const auto address = ParseDottedQuad(addressText);
    const auto mask = ParseDottedQuad(maskText);
    const int prefix = mask ? PrefixLength(*mask).value_or(-1) : -1;
    if (!m_read || !address || prefix < 0) {
        return false;
    }
    const AddedAddress wanted{*address, prefix};
    bool ok = removeAddedAddresses(&wanted);
    const bool added = std::any_of(m_addedAddresses.begin(), m_addedAddresses.end(), [&](auto& a) {
        return a.address == wanted.address && a.prefixLength == wanted.prefixLength;
    });
    if (added || HoldsAddress(m_ifindex, *address, prefix)) {
        return ok;
    }
    // Only the printer path is ever added (AddPrinterPath), under its rules.
    return false;
}

bool CNetAdapterConfig::AddPrinterPath(std::uint32_t printer) {
    m_refusal.clear();
    if (!m_read || m_printerPath != 0) {
        return false;
    }
    if (m_viaHelper) {
        if (!NetHelperAdd(m_ifindex, printer, kTemporaryLifetimeSeconds, &m_refusal)) {
            return false;
        }
    } else if (const std::string refusal =
                   ::AddPrinterPath(m_ifindex, printer, kTemporaryLifetimeSeconds);
               !refusal.empty()) {
        m_refusal = QString::fromStdString(refusal);
        return false;
    }
    m_printerPath = printer;
    return true;
}

bool CNetAdapterConfig::removePrinterPath() {
    if (m_printerPath == 0) {
        return true;
    }
    const bool removed = m_viaHelper ? NetHelperRemove(m_ifindex, m_printerPath)
                                     : ::RemovePrinterPath(m_ifindex, m_printerPath).empty();
    m_printerPath = 0;  // one not removed goes with its lifetime
    return removed;
}

bool CNetAdapterConfig::SetGateway(const QString& gatewayText, std::uint8_t metric) {
    const auto gateway = ParseDottedQuad(gatewayText);
    if (!m_read || !gateway) {
        return false;
    }
    const AddedRoute wanted{*gateway, metric};
    bool ok = removeAddedRoutes(&wanted);
    const bool added = std::any_of(m_addedRoutes.begin(), m_addedRoutes.end(),
                                   [&](auto& r) { return r.gateway == wanted.gateway; });
    if (added || HasDefaultRoute(m_ifindex, *gateway)) {
        return ok;
    }
    // The printer's network is reached by the printer path's host route instead.
    return false;
}

bool CNetAdapterConfig::EnableDhcp() {
    if (!m_read) {
        return false;
    }
    const bool path = removePrinterPath();
    const bool routes = removeAddedRoutes(nullptr);
    return removeAddedAddresses(nullptr) && routes && path;
}

void CNetAdapterConfig::Close() {
    removePrinterPath();
    removeAddedRoutes(nullptr);
    removeAddedAddresses(nullptr);
    m_read = false;
}

bool CNetAdapterConfig::removeAddress(const AddedAddress& a) {
    return !m_viaHelper && RemoveIpv4Address(m_ifindex, a.address, a.prefixLength) >= 0;
}

// Removes the recorded addresses except `keep`. One already gone (its lifetime ran out, or
// someone else removed it) counts as removed.
bool CNetAdapterConfig::removeAddedAddresses(const AddedAddress* keep) {
    bool ok = true;
    std::vector<AddedAddress> left;
    for (const AddedAddress& a : m_addedAddresses) {
        if (keep && a.address == keep->address && a.prefixLength == keep->prefixLength) {
            left.push_back(a);
        } else if (!removeAddress(a) && HoldsAddress(m_ifindex, a.address, a.prefixLength)) {
            ok = false;
            left.push_back(a);  // tried again by the next removal
        }
    }
    m_addedAddresses = left;
    return ok;
}

bool CNetAdapterConfig::removeAddedRoutes(const AddedRoute* keep) {
    bool ok = true;
    std::vector<AddedRoute> left;
    for (const AddedRoute& r : m_addedRoutes) {
        if (keep && r.gateway == keep->gateway) {
            left.push_back(r);
        } else if (RemoveIpv4DefaultRoute(m_ifindex, r.gateway, r.metric) < 0 &&
                   HasDefaultRoute(m_ifindex, r.gateway)) {
            ok = false;
            left.push_back(r);
        }
    }
    m_addedRoutes = left;
    return ok;
}

QString CNetAdapterConfig::MakeAddressText(int a, int b, int c, int d) {
    return QStringLiteral("%1.%2.%3.%4").arg(a & 0xFF).arg(b & 0xFF).arg(c & 0xFF).arg(d & 0xFF);
}
