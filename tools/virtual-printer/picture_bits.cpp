#include "tools/virtual-printer/picture_bits.h"

#include <algorithm>
#include <cstddef>

QImage RowImage(const std::uint8_t* data, int bytesPerRow, int rows, int width) {
    QImage image(width < 0 ? bytesPerRow * 8 : width, rows, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < rows && !image.isNull(); ++y) {
        std::copy_n(data + static_cast<std::size_t>(y) * bytesPerRow,
                    std::min(bytesPerRow, static_cast<int>(image.bytesPerLine())),
                    image.scanLine(y));
    }
    return image;
}

QImage ColumnImage(const std::uint8_t* data, int columns, int columnBytes, int height) {
    QImage image(columns, height < 0 ? columnBytes * 8 : height, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int x = 0; x < columns; ++x) {
        for (int b = 0; b < columnBytes; ++b) {
            const std::uint8_t byte = data[static_cast<std::size_t>(x) * columnBytes + b];
            for (int bit = 0; bit < 8 && b * 8 + bit < image.height(); ++bit) {
                if (byte & (0x80 >> bit)) {
                    image.setPixel(x, b * 8 + bit, 1);
                }
            }
        }
    }
    return image;
}

QImage Scaled(const QImage& image, int sx, int sy) {
    if ((sx == 1 && sy == 1) || image.isNull()) {
        return image;
    }
    return image.scaled(image.width() * sx, image.height() * sy, Qt::IgnoreAspectRatio,
                        Qt::FastTransformation);
}
