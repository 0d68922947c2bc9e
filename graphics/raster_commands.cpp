#include "graphics/raster_commands.h"

#include <algorithm>

Bytes RasterBandCommand(const std::uint8_t* rows, int bytesPerRow, int rowCount) {
    const std::size_t size = std::size_t(bytesPerRow) * std::size_t(rowCount);
    Bytes out(8 + size);
    const std::uint8_t header[] = {0x1D,
                                   0x76,
                                   0x30,
                                   0x00,
                                   std::uint8_t(bytesPerRow & 0xFF),
                                   std::uint8_t(bytesPerRow >> 8),
                                   std::uint8_t(rowCount & 0xFF),
                                   std::uint8_t(rowCount >> 8)};
    std::copy(header, header + 8, out.begin());
    std::copy(rows, rows + size, out.begin() + 8);
    return out;
}

Bytes BitImageBandCommand(const std::uint8_t* rows, int bytesPerRow, int widthDots, int rowCount) {
    Bytes out(5 + std::size_t(widthDots));
    const std::uint8_t header[] = {0x1B, 0x2A, 0x01, std::uint8_t(widthDots & 0xFF),
                                   std::uint8_t(widthDots >> 8)};
    std::copy(header, header + 5, out.begin());
    const int height = std::min(rowCount, 8);
    for (int x = 0; x < widthDots; ++x) {
        std::uint8_t column = 0;
        for (int y = 0; y < height; ++y) {
            if (rows[y * bytesPerRow + (x >> 3)] & (0x80 >> (x & 7))) {
                column |= std::uint8_t(0x80 >> y);
            }
        }
        out[5 + std::size_t(x)] = column;
    }
    return out;
}

Bytes FeedCommand(int dots) {
    Bytes out;
    for (; dots > 0; dots -= 255) {
        out.push_back(0x1B);
        out.push_back(0x4A);
        out.push_back(std::uint8_t(std::min(dots, 255)));
    }
    return out;
}

Bytes CutCommand() {
    return {0x1D, 0x56, 0x42, 0x00};
}

Bytes DrawerPulseCommand(int pin) {
    return {0x1B, 0x70, std::uint8_t(pin == 1 ? 1 : 0), 0x1E, 0xFF};
}
