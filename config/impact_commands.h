#pragma once

// Commands for the 76 mm impact printer: its H test line, its Delta value, the buzzer and the
// print density.

#include <cstdint>

#include "core/bytes.h"

// 02 03 80 00: prints the H test line.
Bytes PrintHCommand();

// 02 04 80 d 00, d the Delta value 0..15 (the hexadecimal digit of the list).
Bytes SetDeltaCommand(std::uint8_t delta);

// 1F 1B 1F 42 65 65 70 b 0A 00: b is 08 for on, 06 for off.
Bytes BuzzerCommand(bool on);

// Print density by the list position: 0 light (33), 1 normal (55), 2 dark (77); any other
// position (no selection) sends light.
Bytes DensityCommand(int position);
