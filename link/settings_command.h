#pragma once

// The frame of the printer's configuration commands: the three bytes 1F 1B 1F, a function
// code, then the function's parameter bytes as they are (a fixed number per function, trailing
// zero bytes included). No length, no checksum.

#include <cstdint>
#include <span>

#include "core/bytes.h"

inline constexpr std::uint8_t kSettingsCommandPrefix[] = {0x1F, 0x1B, 0x1F};

// 1F 1B 1F, function, parameters.
Bytes SettingsCommand(std::uint8_t function, std::span<const std::uint8_t> parameters);
inline Bytes SettingsCommand(std::uint8_t function,
                             std::initializer_list<std::uint8_t> parameters) {
    return SettingsCommand(function, std::span(parameters.begin(), parameters.size()));
}
