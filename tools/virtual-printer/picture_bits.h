#pragma once

// 1-bit pictures from the bytes the picture commands send (black prints, index 1).

#include <QImage>
#include <cstdint>

// Rows of bytes, bit 7 the leftmost pixel; `width` may end inside a byte.
QImage RowImage(const std::uint8_t* data, int bytesPerRow, int rows, int width = -1);

// Columns of bytes, each column `columnBytes` high, bit 7 the top pixel; `height` may end
// inside a byte.
QImage ColumnImage(const std::uint8_t* data, int columns, int columnBytes, int height = -1);

// Each pixel sx wide and sy high.
QImage Scaled(const QImage& image, int sx, int sy);
