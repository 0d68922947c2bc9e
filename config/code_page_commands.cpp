#include "config/code_page_commands.h"

#include "link/settings_command.h"

Bytes PrintCodePageCommand() {
    Bytes bytes{0x1B, 0x40, 0x1C, 0x2E, 0x1B, 0x21, 0x00};
    for (int value = 0x85; value <= 0xFF; ++value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    const Bytes tail{0x00, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x1B, 0x40,
                     0x1D, 0x56, 0x41, 0x48, 0x1C, 0x26, 0x00};
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

Bytes SetCodePageCommand(int codePage) {
    // Two's complement keeps the low byte of a negative number as the printer expects (-1: FF).
    const auto low = static_cast<std::uint8_t>(static_cast<unsigned>(codePage) & 0xFFu);
    return SettingsCommand(0xFF, {low, 0x0A, 0x00});
}
