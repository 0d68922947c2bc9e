#pragma once

// The DIP byte of the three printer families: which option sits in which bit, composing the
// byte from the dialog's choices, restoring the choices from a stored byte, the form the byte is
// stored in, and the command that sets it.

#include <cstdint>
#include <span>
#include <vector>

#include "core/bytes.h"

enum class DipFamily { P58, P80, P76E };

// The dialog's choices. pairs[i] is 0 for the first radio of option i, 1 for the second (the
// options in the order of DipPairMasks). P80: baudPosition in its list ("9600", "19200",
// "38400", "115200"). P76E: charactersPerLine, the radio 0..3 of "40/33CPL", "42/35CPL",
// "30/25CPL", "33/27CPL".
struct DipChoices {
    std::vector<int> pairs;
    int baudPosition = 1;
    int charactersPerLine = 1;

    bool operator==(const DipChoices&) const = default;
};

// The bit each radio pair's second radio sets, in the order of the dialog's pairs.
std::span<const std::uint8_t> DipPairMasks(DipFamily family);

// The bits a family's dialog can set at all (P58 E5, P80 FF, P76E DF).
std::uint8_t DipComposableBits(DipFamily family);

// The byte of the choices: the mask of every pair on its second radio; P80 the serial speed in
// bits 7-6 (a position outside 0..3 adds nothing); P76E bit 7 for the left column of the
// characters-per-line radios, whatever their row.
std::uint8_t ComposeDipByte(DipFamily family, const DipChoices& choices);

// The choices a stored value shows: only its low eight bits count, unused bits are ignored.
// P76E: bit 6 picks the row of the characters-per-line radios, bit 7 the column.
DipChoices RestoreDipChoices(DipFamily family, int stored);

// The byte as it is stored: its decimal value as a signed 8-bit number (C5 is -59).
int DipStoredValue(std::uint8_t byte);

// 1F 1B 1F BF b 00.
Bytes DipCommand(std::uint8_t byte);
