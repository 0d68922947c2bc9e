#pragma once

// The black-mark commands as bytes: the sensor mode, the mark spacing and width (settings
// commands), the cut and print-start positions relative to the mark (GS ( F) and the three test
// tickets. Distances come in millimetres and go out in printer dots, converted per model.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/bytes.h"

// The offset the print-start command adds, as the cut-offset and maximum-width commands last
// left it: a dot count's low and high byte.
struct BlmOffset {
    std::uint8_t lo = 0;
    std::uint8_t hi = 0;
    friend bool operator==(const BlmOffset&, const BlmOffset&) = default;
};

// Direction of the offset: along the paper feed (radio 1000) or against it (radio 1001).
enum MarkDirection : int { kFeedDirection = 0, kBackDirection = 1 };

// The black-mark sensor on (1F 1B 1F 80 04 05 06 44) or off (... 66 00).
Bytes BlackMarkModeCommand(bool open);

// Maximum ticket length and maximum mark width: 8 dots per millimetre on every model.
Bytes BlackMarkMaxLengthCommand(int millimetres);
Bytes BlackMarkMaxWidthCommand(int millimetres);
// The offset a maximum-width command leaves for the next print start.
BlmOffset MaxWidthOffset(int millimetres);

// Dots of the cut offset x for the model; the impact model (POS-76) measures from its 45 mm
// cutter distance in 0.176 mm steps, wrapping past the maximum length l. Low 16 bits.
std::uint16_t CutOffsetDots(int model, int x, int l);
// Dots of the print start p plus the remembered offset; the impact model measures from its
// 18 mm print head distance. The offset's high byte is added to the high byte, modulo 256.
std::uint16_t PrintStartDots(int model, int p, BlmOffset offset);
inline BlmOffset OffsetOf(std::uint16_t dots) {
    return {static_cast<std::uint8_t>(dots & 0xFF), static_cast<std::uint8_t>(dots >> 8)};
}

// GS ( F: 1D 28 46 04 00 a direction nL nH, and the NUL the program sends after it.
Bytes CutOffsetCommand(int direction, std::uint16_t dots);   // a = 02
Bytes PrintStartCommand(int direction, std::uint16_t dots);  // a = 01

// One line of a ticket in the 8-bit code page, padded with NUL bytes to `size`. A line that
// would not leave one NUL is cut (whole characters, the line feed kept) so the block is never
// overrun.
Bytes TicketBlock(const QString& line, std::size_t size);

// The sends of test ticket 1 (print a ticket), 2 (feed to the next print start) or 3 (feed to
// the next cut), for print start p, cut offset x and the direction. Empty for another number.
std::vector<Bytes> BlackMarkTicket(int ticket, int p, int x, int direction);
