#pragma once

// The lines that steer a running virtual printer: status conditions, "state", "quit".

#include <QString>
#include <memory>
#include <vector>

#include "tools/virtual-printer/virtual_printer.h"

struct ControlResult {
    bool quit = false;
    QString output;  // printed on standard output ("ok", the state)
    QString error;   // printed on standard error
};

// "[@ADDRESS ]condition value", "state", "quit". A condition line without an address applies
// to every printer.
ControlResult HandleControlLine(const std::vector<std::unique_ptr<VirtualPrinter>>& printers,
                                const QString& line);
