#pragma once

// The parallel port: opened by name, written within a time limit. Handles are file
// descriptors, INVALID_HANDLE (link/device_io.h) when closed; close with CloseLinkHandle
// (link/serial_port.h).

#include <QString>
#include <chrono>
#include <cstdint>

#include "link/cancel_signal.h"

// Opens the parallel port named name (LPTn or a device path, see link/port_names.h) for
// writing, non-blocking. On a parallel printer device a printer error (off-line, out of paper)
// makes a write report an error instead of being retried by the driver for ever.
// INVALID_HANDLE when the device cannot be opened.
int LptOpen(const QString& name);

// How long a write of count bytes may take: 2000 ms plus 1 ms per byte.
std::chrono::milliseconds ParallelWriteBound(long long count);

// Writes all bytes, retrying while the printer is busy or off-line, and gives up when
// ParallelWriteBound(count) has passed or cancel is raised. Nonzero on success; 0 on failure,
// time-out, cancel or an invalid handle.
// The port's status register (LPGETSTATUS); empty for a device that is no parallel port.
std::optional<std::uint8_t> LptStatusLines(int fd);

int LptWrite(int fd, const std::uint8_t* bytes, std::int64_t count,
             const CancelSignal* cancel = nullptr);
