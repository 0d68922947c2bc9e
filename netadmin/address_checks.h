#pragma once

// Addresses a printer can never be given or reached at, checked before anything is sent or
// any adapter changes.

#include <cstdint>

// False for an address no adapter can reach a printer at: loopback (127/8), unspecified
// (0/8), link-local (169.254/16), multicast (224/4), reserved and broadcast (240/4).
// Host byte order.
bool IsPrinterAddress(std::uint32_t address);

// A subnet mask: ones from the top, then zeros only (255.255.255.0, not 255.0.255.0); neither
// all zeros nor all ones.
bool IsContiguousMask(std::uint32_t mask);
