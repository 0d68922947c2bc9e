#pragma once

// The ten lamps of the status monitor for a status read over a link (serial, USB, parallel, or
// the print port of a network printer). All black: the link could not be opened. All black but
// Online red: it opened and nothing answered. Otherwise the lamps the answers speak for; a lamp
// no answer speaks for stays black (a parallel port's lines say nothing of the cover).

#include "link/status_reading.h"
#include "netadmin/printer_status.h"

LampStates LampsForReading(const StatusReading& reading);
