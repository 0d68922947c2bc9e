#pragma once

// What the logo dialog tells about a loaded picture.

#include <QString>
#include <QtGlobal>

// The size figure of the info line: width x (height / 8 + 1). It is not the download size (the
// width is not rounded, and a height that is a multiple of 8 counts one row of bytes more).
qint64 LogoSizeFigure(int width, int height);

// "BMP: PATH  Width：W  Height：H  Size(bytes)：S".
QString LogoInfoLine(const QString& path, int width, int height, bool chinese);
