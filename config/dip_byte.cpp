#include "config/dip_byte.h"

#include "link/settings_command.h"

namespace {

constexpr std::uint8_t kP58Masks[] = {0x01, 0x04, 0x20, 0x40, 0x80};
constexpr std::uint8_t kP80Masks[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20};
constexpr std::uint8_t kP76EMasks[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x40};

// P80 serial speed in bits 7-6, by list position: 9600 01, 19200 00, 38400 11, 115200 10.
constexpr std::uint8_t kP80BaudBits[] = {0x40, 0x00, 0xC0, 0x80};

constexpr std::uint8_t kP76EColumnBit = 0x80;  // left column: 40/33CPL, 30/25CPL
constexpr std::uint8_t kP76ERowBit = 0x40;     // 58 mm paper: the bottom row

}  // namespace

std::span<const std::uint8_t> DipPairMasks(DipFamily family) {
    switch (family) {
        case DipFamily::P58:
            return kP58Masks;
        case DipFamily::P80:
            return kP80Masks;
        case DipFamily::P76E:
            return kP76EMasks;
    }
    return {};
}

std::uint8_t DipComposableBits(DipFamily family) {
    std::uint8_t bits = 0;
    for (std::uint8_t mask : DipPairMasks(family)) {
        bits |= mask;
    }
    if (family == DipFamily::P80) {
        bits |= 0xC0;
    } else if (family == DipFamily::P76E) {
        bits |= kP76EColumnBit;
    }
    return bits;
}

std::uint8_t ComposeDipByte(DipFamily family, const DipChoices& choices) {
    const auto masks = DipPairMasks(family);
    std::uint8_t byte = 0;
    for (std::size_t i = 0; i < masks.size() && i < choices.pairs.size(); ++i) {
        if (choices.pairs[i] == 1) {
            byte |= masks[i];
        }
    }
    if (family == DipFamily::P80 && choices.baudPosition >= 0 && choices.baudPosition <= 3) {
        byte |= kP80BaudBits[choices.baudPosition];
    }
    if (family == DipFamily::P76E &&
        (choices.charactersPerLine == 0 || choices.charactersPerLine == 2)) {
        byte |= kP76EColumnBit;
    }
    return byte;
}

DipChoices RestoreDipChoices(DipFamily family, int stored) {
    const auto byte = static_cast<std::uint8_t>(static_cast<unsigned>(stored) & 0xFFu);
    DipChoices choices;
    for (std::uint8_t mask : DipPairMasks(family)) {
        choices.pairs.push_back((byte & mask) != 0 ? 1 : 0);
    }
    if (family == DipFamily::P80) {
        for (int position = 0; position < 4; ++position) {
            if ((byte & 0xC0) == kP80BaudBits[position]) {
                choices.baudPosition = position;
            }
        }
    }
    if (family == DipFamily::P76E) {
        const int row = (byte & kP76ERowBit) != 0 ? 1 : 0;
        const int column = (byte & kP76EColumnBit) != 0 ? 0 : 1;
        choices.charactersPerLine = row * 2 + column;
    }
    return choices;
}

int DipStoredValue(std::uint8_t byte) {
    return static_cast<std::int8_t>(byte);
}

Bytes DipCommand(std::uint8_t byte) {
    return SettingsCommand(0xBF, {byte, 0x00});
}
