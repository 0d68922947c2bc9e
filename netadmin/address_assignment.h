#pragma once

// Giving a network printer a new address (Set IP) or identifier (Set ID). Over the network the
// command goes on a connection of its own to the printer's configuration port 4000; over any
// other link it goes through the link manager in its keyword form. A printer in another /24
// network than the computer is reached by giving the local adapter, for the operation, a path
// to the printer: a /32 address in its network and a host route (link/printer_path.h); whatever
// happens afterwards, the adapter gets its own configuration back.

#include <QString>
#include <chrono>
#include <cstdint>

#include "core/bytes.h"

class CancelSignal;
class LinkManager;

// 1F 1B 1F 22 a b c d: the new address over the network.
Bytes SetIpNetworkCommand(std::uint32_t newIp);
// 1F 1B 1F 33 p q r s 00: the new identifier over the network.
Bytes SetIdNetworkCommand(std::uint32_t newId);
// 1F 1B 1F 91 00 "IP" a b c d: the new address over the other links.
Bytes SetIpKeywordCommand(std::uint32_t newIp);
// 1F 1B 1F 91 00 "ID" 00 "w" p q r s 00: the new identifier over the other links.
Bytes SetIdKeywordCommand(std::uint32_t newId);

// Where Set IP shows what happens: message boxes, the status line, the wait cursor.
class AddressAssignmentView {
public:
    virtual ~AddressAssignmentView() = default;
    virtual void messageBox(const QString& text) = 0;
    virtual void showStatusLine(const QString& text) = 0;
    virtual void showWaitCursor() {}
};

// The pauses of a re-addressed Set IP: for the adapter to take its new address, and before it
// gets its own back. Raising `cancel` (may be null) ends a pause at once: during the first,
// nothing is sent and the adapter gets its own configuration back; during the second, the
// restore simply comes sooner. It also cuts short the connection to the printer.
struct SetIpWaits {
    std::chrono::milliseconds settle{5000};
    std::chrono::milliseconds beforeRestore{3000};
    const CancelSignal* cancel = nullptr;
};

// The address fields as Set IP reads them (host order, first octet most significant).
struct SetIpFields {
    std::uint32_t localIp = 0;
    std::uint32_t printerIp = 0;
    std::uint32_t newIp = 0;
};

enum class SetIpResult {
    KeywordSent,  // another link: the link manager's result is in its status, unshown
    KeywordFailed,
    AddressSet,      // the printer field now holds the new address
    NotSet,          // connection or send failed
    NoLocalAdapter,  // the local adapter could not be read or may not be changed
    Refused,         // an address no printer can have; nothing sent, nothing changed
    Cancelled,       // stopped before the send; the adapter has its own configuration again
};

// Set IP with the fields read at its start. Leaves its text in the link manager's status.
SetIpResult SetPrinterIp(LinkManager& links, const SetIpFields& fields, AddressAssignmentView& view,
                         const SetIpWaits& waits = {});

// Set ID: sends the identifier to the printer at printerIp (network) or through the link
// manager. The result text stays in the manager's status; nonzero when the command was sent
// (or handed to the link manager). Raising cancel (may be null) cuts the connection short.
int SendPrinterId(LinkManager& links, std::uint32_t printerIp, std::uint32_t newId,
                  const CancelSignal* cancel = nullptr);
