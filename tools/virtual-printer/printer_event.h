#pragma once

// One command a virtual printer received, as its event log shows it: the command's short name,
// its meaning in words with the values sent, and the raw bytes.

#include <QString>

#include "core/bytes.h"

struct PrinterEvent {
    QString command;
    QString meaning;
    Bytes raw;
};
