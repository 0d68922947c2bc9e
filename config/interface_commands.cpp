#include "config/interface_commands.h"

#include "link/settings_command.h"

Bytes BaudRateCommand(std::uint8_t position) {
    return SettingsCommand(0xBE, {position, 0x0A, 0x00});
}

Bytes UsbModeCommand(UsbMode mode) {
    return SettingsCommand(0xB8, {0x13, 0x14, static_cast<std::uint8_t>(mode), 0x00});
}
