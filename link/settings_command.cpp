#include "link/settings_command.h"

Bytes SettingsCommand(std::uint8_t function, std::span<const std::uint8_t> parameters) {
    Bytes bytes(std::begin(kSettingsCommandPrefix), std::end(kSettingsCommandPrefix));
    bytes.push_back(function);
    bytes.insert(bytes.end(), parameters.begin(), parameters.end());
    return bytes;
}
