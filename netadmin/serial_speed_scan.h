#pragma once

// Finds the speed at which a serial printer answers a real-time status request: the configured
// speed first, then the usual ones, each with the configured framing.

#include <QString>
#include <optional>

#include "link/cancel_signal.h"
#include "link/serial_line.h"

inline constexpr int kScannedSpeeds[] = {9600, 19200, 38400, 57600, 115200, 4800, 2400};

// The first speed that brings a status byte, or nothing (also when stopped).
std::optional<int> FindAnsweringSpeed(const QString& devicePath, int configuredSpeed,
                                      const SerialFraming& framing,
                                      const CancelSignal* stop = nullptr);
