#pragma once

// The local network adapter during one address assignment: selects the interface that carries
// the computer's own address, captures its settings, and gives it for a moment an address in a
// printer's network.
//
// The adapter's own configuration is never replaced. A change *adds* what is missing beside
// what the adapter holds (an address with a lifetime of a few minutes, so a program that dies
// half-way leaves nothing for long) and records it; a change back, EnableDhcp and Close remove
// exactly what was recorded, by name. The adapter so ends with the addresses, routes, lease and
// name servers it had.
//
// Calling order: ReadCurrentConfig, then after a successful read any number of
// SetStaticAddress, SetGateway, EnableDhcp; Close (or the destructor) at the end.

#include <QString>
#include <cstdint>
#include <vector>

#include "netadmin/ipv4_interfaces.h"

class CNetAdapterConfig {
public:
    // How long an added address lives unless it is removed first.
    static constexpr std::uint32_t kTemporaryLifetimeSeconds = 300;

    CNetAdapterConfig() = default;
    ~CNetAdapterConfig();
    CNetAdapterConfig(const CNetAdapterConfig&) = delete;
    CNetAdapterConfig& operator=(const CNetAdapterConfig&) = delete;

    // Selects the interface holding the local address (the last one when several do) and
    // captures its first address and mask, first default gateway, DHCP state and name servers.
    // False when there is no local address or no interface holds it, and when this process may
    // not change interfaces (lacksRights() then tells): the read prepares a change. A process
    // without CAP_NET_ADMIN changes the adapter through tarnwick-net-helper when that is
    // installed and this user may run it (viaHelper()).
    bool ReadCurrentConfig();

    // Adds the path to a printer in another subnet (link/printer_path.h): one /32 address and a
    // host route, under the same rules whether the program or the helper adds it. False when a
    // rule or the system refuses; refusal() then says why.
    bool AddPrinterPath(std::uint32_t printer);
    QString refusal() const { return m_refusal; }

    // Whether the adapter holds this address with this mask. Nothing else is added: an address
    // added earlier that differs is removed.
    bool SetStaticAddress(const QString& address, const QString& mask);

    // The same for a default route through the gateway with this metric.
    bool SetGateway(const QString& gateway, std::uint8_t metric);

    // Back to the adapter's own (automatic) configuration: removes everything added.
    bool EnableDhcp();

    // Removes everything still added. Safe to call more than once.
    void Close();

    // "a.b.c.d" from the low 8 bits of each argument.
    static QString MakeAddressText(int a, int b, int c, int d);

    // What the read captured.
    bool lacksRights() const { return m_lacksRights; }
    bool viaHelper() const { return m_viaHelper; }
    int interfaceIndex() const { return m_ifindex; }
    QString address() const { return m_address; }
    QString mask() const { return m_mask; }
    QString gateway() const { return m_gateway; }  // empty: none
    QString dnsServer1() const { return m_dns1; }
    QString dnsServer2() const { return m_dns2; }
    bool dhcpEnabled() const { return m_dhcpEnabled; }
    bool dnsAutomatic() const { return m_dnsAutomatic; }

private:
    struct AddedAddress {
        std::uint32_t address;
        int prefixLength;
    };
    struct AddedRoute {
        std::uint32_t gateway;
        std::uint32_t metric;
    };

    bool removeAddress(const AddedAddress& a);
    bool removePrinterPath();
    bool removeAddedAddresses(const AddedAddress* keep);
    bool removeAddedRoutes(const AddedRoute* keep);
    void readNameServers();

    bool m_read = false;
    bool m_lacksRights = false;
    bool m_viaHelper = false;
    int m_ifindex = 0;
    QString m_address;
    QString m_mask;
    QString m_gateway;
    QString m_dns1;
    QString m_dns2;
    bool m_dhcpEnabled = true;
    bool m_dnsAutomatic = true;
    std::vector<AddedAddress> m_addedAddresses;
    std::vector<AddedRoute> m_addedRoutes;
    std::uint32_t m_printerPath = 0;  // the printer a path was added to, 0: none
    QString m_refusal;
};
