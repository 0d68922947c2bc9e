#pragma once

// The cells characters print in: their size in dots for each font, scale, rotation and right
// spacing. The interpreter lays lines out with them and the renderer draws into them, so what
// wraps and what is drawn agree.

#include <QSize>

#include "tools/virtual-printer/paper_sink.h"

// The cell of a character before scaling: font A 12 x 24, B 9 x 17, C 8 x 16; a double-byte
// character is as wide as its cell is high. Turned 90 degrees, width and height swap.
QSize CellSize(const PrintStyle& style, bool fullWidth);

// The dots a character moves the print position along the line: its scaled width plus the
// right spacing (which the width scale doubles too). A position move is its own advance.
int CellAdvance(const PrintCell& cell);

// The dots of the line a character stands in, scaled.
int CellHeight(const PrintCell& cell);

// The dots a whole line's characters take along it and across it (its tallest cell).
QSize LineExtent(const PrintLine& line);
