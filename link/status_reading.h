#pragma once

// What a printer said about its state over a link: its answers to the four real-time status
// requests (DLE EOT 1-4) and, where the port has them, its status lines (a parallel port's
// status register, a USB printer's port status). A link that opened but brought no answer is
// kept apart from one that could not be opened at all.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/bytes.h"
#include "link/cancel_signal.h"

// DLE EOT n: 10 04 n.
Bytes RealTimeStatusRequest(std::uint8_t n);

// A real-time status byte has bit 1 and bit 4 set and bit 0 and bit 7 clear; anything else
// (noise, a reply at another speed) is no answer.
bool IsRealTimeStatusByte(std::uint8_t byte);

// The port status lines, in the layout of the parallel status register and of the USB printer
// class port status byte.
inline constexpr std::uint8_t kLineNotError = 0x08;
inline constexpr std::uint8_t kLineSelect = 0x10;
inline constexpr std::uint8_t kLinePaperEmpty = 0x20;
inline constexpr std::uint8_t kLineNotBusy = 0x80;  // parallel only

struct StatusReading {
    bool opened = false;
    // The answers to DLE EOT 1, 2, 3 and 4; empty: none within the bound.
    std::array<std::optional<std::uint8_t>, 4> realTime;
    std::optional<std::uint8_t> lines;
    bool linesHaveBusy = false;

    bool answered() const;
};

// Receives what has come by the deadline into buffer: the count, 0 when nothing came, -1 when
// the link failed or was cancelled.
using ReceiveBefore = std::function<int(std::uint8_t* buffer, int size, Deadline deadline)>;

// The first status byte received before the deadline; other bytes are passed over (stale
// answers, noise at a wrong speed).
std::optional<std::uint8_t> AwaitStatusByte(const ReceiveBefore& receive, Deadline deadline);

// Waits for fd (opened O_NONBLOCK) to have bytes and reads them, as ReceiveBefore.
int ReadBefore(int fd, std::uint8_t* buffer, int size, Deadline deadline,
               const CancelSignal* cancel);
