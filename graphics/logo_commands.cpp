#include "graphics/logo_commands.h"

Bytes NvLogoPrintCommand(int sizeMode) {
    const int mode = sizeMode >= kLogoNormal && sizeMode <= kLogoDoubleBoth ? sizeMode : 0;
    return {0x1B,
            0x40,
            0x1B,
            0x61,
            0x01,
            0x1D,
            0x54,
            0x1C,
            0x70,
            0x01,
            static_cast<std::uint8_t>(0x30 + mode),
            0x1B,
            0x40,
            0x00};
}

Bytes NvLogoFeedCommand() {
    return {0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x00};
}

Bytes NvLogoCutCommand() {
    return {0x1D, 0x56, 0x01, 0x00, 0x0A, 0x0A, 0x00};
}

Bytes NvLogoClearCommand() {
    // Replaces the stored logos with one blank picture of eight columns.
    return {0x1C, 0x71, 0x01, 0x01, 0x00, 0x01, 0x00,  // one picture, 1 x 1 bytes
            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
}
