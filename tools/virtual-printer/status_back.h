#pragma once

// Automatic status back (GS a n): once enabled, the printer sends its four status bytes at once
// and again whenever a condition it was asked to watch changes.
//   n bit 0 the drawer, bit 1 online or offline (cover, feeding), bit 2 errors, bit 3 the
//   paper sensors.
//   byte 1: bit 4 always set, bit 2 drawer open, bit 3 offline, bit 5 cover open, bit 6 feeding;
//   byte 2: bit 5 unrecoverable error, bit 6 automatically recoverable error;
//   byte 3: bits 0 and 1 paper near end, bits 2 and 3 paper out;
//   byte 4: nothing set.

#include "core/bytes.h"
#include "tools/virtual-printer/printer_conditions.h"

Bytes AutomaticStatus(const PrinterConditions& conditions);

// Whether a change from `before` to `after` touches a condition the mask watches.
bool StatusBackDue(int mask, const PrinterConditions& before, const PrinterConditions& after);

// The printer cannot print (offline, out of paper, cover open or in error): print data waits.
bool PrintingHalted(const PrinterConditions& conditions);
