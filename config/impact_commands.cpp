#include "config/impact_commands.h"

#include "link/settings_command.h"

Bytes PrintHCommand() {
    return {0x02, 0x03, 0x80, 0x00};
}

Bytes SetDeltaCommand(std::uint8_t delta) {
    return {0x02, 0x04, 0x80, delta, 0x00};
}

Bytes BuzzerCommand(bool on) {
    return SettingsCommand(0x42, {0x65, 0x65, 0x70, std::uint8_t(on ? 0x08 : 0x06), 0x0A, 0x00});
}

Bytes DensityCommand(int position) {
    std::uint8_t level = 0x33;
    if (position == 1) {
        level = 0x55;
    } else if (position == 2) {
        level = 0x77;
    }
    return SettingsCommand(0x60, {0x04, 0x05, 0x06, level, 0x0A, 0x00});
}
