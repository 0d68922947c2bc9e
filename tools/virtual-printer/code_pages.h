#pragma once

// The printer's single-byte code pages (ESC t n and the default code page setting): the
// character each byte 80..FF prints in a page, and the page's name.

#include <QChar>
#include <QString>
#include <cstdint>

// The name of code page n ("PC437", "WPC1252", ...); "code page n" for one this printer lacks.
QString CodePageName(int page);

// The character a byte prints in code page n; bytes below 80 are ASCII, a page this printer
// lacks prints as PC437.
QChar CodePageChar(int page, std::uint8_t byte);
