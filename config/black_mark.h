#pragma once

// The black-mark actions: each builds its command (config/black_mark_commands.h), sends it
// through the links given and leaves its status text. The dialog stores its values before it
// calls them; the command-line tool calls them with values of its own.

#include "config/black_mark_commands.h"

class LinkManager;

// Sensor on or off; the result text ("Open Black Mark successful!", ...) is set and shown.
bool SetBlackMarkMode(LinkManager& links, bool open);

// Maximum ticket length and maximum mark width; "Set successful!" or "Set failed!" is set, not
// shown. The width also becomes `offset`, the offset the next print start adds (the caller
// keeps it: the window for its life, a command-line run for that run).
bool SetBlackMarkMaxLength(LinkManager& links, int millimetres);
bool SetBlackMarkMaxWidth(LinkManager& links, int millimetres, BlmOffset& offset);

// Cut offset x (maximum length l for the impact model); its dots become `offset`. The link's
// own status is left as it is.
bool SendCutOffset(LinkManager& links, int model, int x, int l, int direction, BlmOffset& offset);

// Print start p plus the offset; the link's own status is left as it is.
bool SendPrintStart(LinkManager& links, int model, int p, int direction, BlmOffset offset);

// Sends every part of a test ticket, each one even when an earlier one failed; true when all
// were sent.
bool PrintBlackMarkTicket(LinkManager& links, int ticket, int p, int x, int direction);
