#pragma once

// Any picture as printer raster: scaled to the dots the paper takes, turned grey, dithered and
// cut into GS v 0 bands. What tarnwick-cli print-image sends and the logo preview shows.

#include <QImage>

#include "core/bytes.h"
#include "graphics/dither.h"

// The widest picture sent (GS v 0 counts its width in bytes, and no paper is this wide).
inline constexpr int kMaxRasterWidthDots = 4096;
// The longest picture sent: 8 m of paper at 203 dpi.
inline constexpr int kMaxRasterHeightDots = 65535;

// The picture scaled to `widthDots` (its height in proportion) and dithered: black dots on
// white, Format_Mono. A transparent picture lies on white paper. Null for a null picture, a
// width outside 1 .. kMaxRasterWidthDots or a scaled height over kMaxRasterHeightDots.
QImage DitheredPicture(const QImage& picture, int widthDots, Dither method);

// The commands that print the dithered picture: initialise, the bands, blank rows fed rather
// than sent, then a cut when asked. Empty for a null picture.
Bytes PictureRasterCommands(const QImage& picture, int widthDots, Dither method, bool cut);
