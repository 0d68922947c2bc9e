#pragma once

// The printer's commands on its stored (NV) image 1: print it in one of four sizes with the
// feed and cut that follow, and clear it. The definition that stores a picture is in
// nv_image.h.

#include "core/bytes.h"

// Size modes of the print command, in the order of the dialog's radio buttons.
enum LogoSizeMode : int {
    kLogoNormal = 0,
    kLogoDoubleWidth = 1,
    kLogoDoubleHeight = 2,
    kLogoDoubleBoth = 3,
};

// Initialise, centre, GS T, FS p 1 m (m = 0x30 + size mode), initialise, a zero byte: 14 bytes.
// A mode outside 0..3 prints at normal size.
Bytes NvLogoPrintCommand(int sizeMode);

// Six line feeds and a zero byte, sent after a print.
Bytes NvLogoFeedCommand();

// GS V 1, a zero byte, two line feeds and a zero byte, sent after the feed when cutting.
Bytes NvLogoCutCommand();

// An NV definition of one blank 8 x 8 image: it replaces image 1 with nothing to print.
Bytes NvLogoClearCommand();
