#pragma once

// The network printer's status reply and the ten lamps of the status monitor.

#include <array>
#include <cstdint>

#include "core/bytes.h"

enum class Lamp : std::uint8_t { Red = 0, Green = 1, Black = 2 };

inline constexpr int kLampCount = 10;
using LampStates = std::array<Lamp, kLampCount>;

// Lamp numbers.
enum LampIndex : int {
    kLampAutoRecoverableError = 0,
    kLampFatalError = 1,
    kLampBusy = 2,
    kLampPaperNearEnd = 3,
    kLampCashDrawer = 4,
    kLampFeedPaper = 5,
    kLampCutter = 6,
    kLampCoverOpen = 7,
    kLampNoPaper = 8,
    kLampOnline = 9,
};

// The status request: 1B 76 00.
Bytes StatusRequest();

// The status value of a reply: its first four bytes, most significant first, each unsigned;
// missing bytes count as 00.
std::uint32_t StatusValue(const std::uint8_t* reply, int count);

// Draws over `lamps` the lamps that set bits of the status name (the others stay as they are).
void ShowStatusBits(std::uint32_t status, LampStates& lamps);

// The lamps of a connected printer with this status: all green, the cash drawer red unless its
// bit is set, then the set bits.
LampStates LampsForStatus(std::uint32_t status);

LampStates AllLamps(Lamp lamp);
