#pragma once

// Everything a link manager needs to know for one operation, taken once at its start, so that
// a port radio clicked in the middle of a send can never make that send open one link and
// write to another.

#include <sys/time.h>

#include <QString>
#include <cstdint>

#include "link/serial_line.h"

struct LinkSettings {
    int portType = 3;  // PortType (core/program_state.h); others: no link
    QString lptName = QStringLiteral("LPT1");
    QString comName = QStringLiteral("COM1");
    int baudRate = 9600;
    SerialFraming framing;
    timeval netTimeout{1, 0};          // one TCP connect attempt
    std::uint32_t printerAddress = 0;  // host order; the print port is 9100
    bool chinese = true;               // language of the status texts
};

struct ProgramState;

// The state's choices (port type, port names, speed, framing, time-out, language) with the
// given printer address, taken now.
LinkSettings ProgramLinkSettings(const ProgramState& state, std::uint32_t printerAddress);
