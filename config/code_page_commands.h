#pragma once

// The printer's code page: printing its table of characters and choosing the default one.

#include "core/bytes.h"

// Initialise, leave Chinese character mode, reset the print mode, the byte values 85..FF, five
// zero bytes, a line feed, initialise, feed and cut, back to Chinese character mode, a zero
// byte: 145 bytes sent in one go.
Bytes PrintCodePageCommand();

// 1F 1B 1F FF n 0A 00, n the low eight bits of the number: 256 sends 00, -1 sends FF.
Bytes SetCodePageCommand(int codePage);
