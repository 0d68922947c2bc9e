#pragma once

// The conditions a virtual printer reports when asked for its status, how they read in the
// status replies of the print port (DLE EOT n) and of the configuration port (1B 76 00), and the
// control lines that change them.

#include <QString>
#include <cstdint>
#include <optional>

#include "core/bytes.h"

enum class PrinterError { None, Recoverable, Fatal };

struct PrinterConditions {
    bool paperOut = false;
    bool nearEnd = false;
    bool coverOpen = false;
    bool drawerOpen = false;
    bool feeding = false;
    bool offline = false;
    PrinterError error = PrinterError::None;

    bool operator==(const PrinterConditions&) const = default;
};

// The four-byte reply to 1B 76 00 on the configuration port:
//   b0: bit 4 always set, bit 2 drawer open, bit 3 offline, bit 5 cover open, bit 6 feeding;
//   b1: bit 5 fatal error, bit 6 automatically recoverable error;
//   b2: bits 2 and 3 paper out;
//   b3: bits 2 and 3 paper near end.
Bytes ConfigStatusReply(const PrinterConditions& conditions);

// The one-byte reply to DLE EOT n (n 1 printer, 2 offline cause, 3 error cause, 4 paper
// sensor), with the fixed bits 1 and 4 set; nothing for another n.
std::optional<std::uint8_t> RealTimeStatus(const PrinterConditions& conditions, std::uint8_t n);

// Applies one condition line ("paper-out on", "drawer open", "error fatal", ...). Returns an
// error text for a line that names no condition or value, nothing when it was applied.
std::optional<QString> ApplyConditionLine(PrinterConditions& conditions, const QString& line);

// "paper-out off near-end off ..." in the words the control lines use.
QString DescribeConditions(const PrinterConditions& conditions);
