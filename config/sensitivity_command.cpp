#include "config/sensitivity_command.h"

#include "link/settings_command.h"

Bytes SensitivityCommand(bool second, std::uint8_t value) {
    return SettingsCommand(0x83, {0x04, 0x05, 0x06, std::uint8_t(second ? 0x31 : 0x30), value});
}
