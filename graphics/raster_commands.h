#pragma once

// The printer commands a raster page is made of. Rows are packed: bit 7 of a row's first byte
// is its leftmost dot, a set bit prints.

#include <cstdint>

#include "core/bytes.h"

// GS v 0 (normal size) of `rowCount` rows of `bytesPerRow` bytes each.
Bytes RasterBandCommand(const std::uint8_t* rows, int bytesPerRow, int rowCount);

// ESC * in 8-dot double density of up to eight rows `widthDots` wide: one byte per column,
// bit 7 the top row; missing rows are blank. The band is printed by the line feed after it.
Bytes BitImageBandCommand(const std::uint8_t* rows, int bytesPerRow, int widthDots, int rowCount);

// ESC J: print and feed `dots` motion units, in as many commands as 255 at a time need.
Bytes FeedCommand(int dots);

// GS V 66 0: feed to the cutter and cut.
Bytes CutCommand();

// ESC p: a cash drawer pulse on connector pin 2 (pin 0) or pin 5 (pin 1).
Bytes DrawerPulseCommand(int pin);
