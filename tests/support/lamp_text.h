#pragma once

#include <string>

#include "netadmin/printer_status.h"

// Lamps as text, lamp 0 first: R red, G green, . black.
inline std::string LampText(const LampStates& lamps) {
    std::string text;
    for (Lamp lamp : lamps) {
        text += lamp == Lamp::Red ? 'R' : lamp == Lamp::Green ? 'G' : '.';
    }
    return text;
}
