#pragma once

// Why a printer cannot be reached over the selected link, and what to do about it: one line per
// check (device node, permission, holders, drivers and queues, serial speed, route, subnet, ARP,
// ports, status), and whether the printer is reachable. Runs the whole time on the caller's
// thread (never the interface's); `stop` cuts the waits short.

#include "link/cancel_signal.h"
#include "netadmin/diagnosis_line.h"

class LinkManager;

struct Diagnosis {
    DiagnosisLines lines;
    bool reachable = false;
};

// "what: finding", then the fix after its label when there is one.
QString DiagnosisText(const DiagnosisLine& line, bool chinese);

Diagnosis DiagnoseConnection(LinkManager& links, const CancelSignal* stop = nullptr);
