#pragma once

// Whether a PNG file holds every chunk up to its end mark. The image library reading a PNG that
// stops half-way prints its own complaint on the standard error, beside the program's message;
// such a file is refused before it reaches the library.

#include <QByteArray>

// True when `content` starts with the PNG signature and its chunks run out before a whole IEND
// chunk (its CRC included), or a chunk's length is beyond what the format allows. Anything
// else, other formats included, is false.
bool PngIsCutShort(const QByteArray& content);
