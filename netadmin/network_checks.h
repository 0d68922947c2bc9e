#pragma once

// Checks on the way to a network printer: the route and local interface toward it, whether it
// is in a local subnet, its ARP entry, the print and configuration ports with their round trip.

#include <QString>
#include <cstdint>

#include "link/cancel_signal.h"
#include "netadmin/diagnosis_line.h"

// Route, interface and subnet; false when there is no route. inSubnet (may be null): whether
// the printer is in the local subnet of that interface.
bool CheckRoute(std::uint32_t printer, bool chinese, DiagnosisLines& lines,
                bool* inSubnet = nullptr);

// The printer's entry in arpFile (after a connect attempt has made the kernel ask).
void CheckArp(std::uint32_t printer, bool chinese, DiagnosisLines& lines,
              const QString& arpFile = QStringLiteral("/proc/net/arp"));

// One connect to the port (one attempt within timeoutMs); true when it is open.
bool CheckPort(std::uint32_t printer, std::uint16_t port, int timeoutMs, bool chinese,
               DiagnosisLines& lines, const CancelSignal* stop = nullptr);
