#pragma once

// The black-mark sensor's sensitivity (80 mm printer): a first value, and optionally a second
// one ("SensH"), each in a command of its own.

#include <cstdint>

#include "core/bytes.h"

inline constexpr int kSensitivityMin = 1;
inline constexpr int kSensitivityMax = 24;

// 1F 1B 1F 83 04 05 06 k s: k 30 for the first value, 31 for the second.
Bytes SensitivityCommand(bool second, std::uint8_t value);
