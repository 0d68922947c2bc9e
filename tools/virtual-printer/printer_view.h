#pragma once

// What a window shows of one virtual printer, handed over from the server's thread as copies:
// the events and receipts since the last view, the paper of the receipt in progress and the
// current conditions.

#include <QDateTime>
#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/virtual-printer/printer_conditions.h"

struct LoggedEvent {
    QDateTime time;
    std::uint16_t port = 0;
    QString command;
    QString meaning;
    QString raw;  // hex, cut as in events.jsonl
};

struct PrinterView {
    std::size_t printer = 0;  // index in the server's list
    PrinterConditions conditions;
    std::vector<LoggedEvent> events;  // the newest ones when more came than a view holds
    std::size_t eventsLeftOut = 0;    // older new events not in `events` (still in events.jsonl)
    std::vector<QImage> receipts;     // finished since the last view, oldest first
    bool paperChanged = false;        // `current` is new
    QImage current;                   // the receipt in progress; null when its paper is blank
};

// How many new events and finished receipts one view carries at most.
inline constexpr std::size_t kViewEventLimit = 500;
inline constexpr std::size_t kViewReceiptLimit = 8;
