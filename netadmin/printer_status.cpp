#include "netadmin/printer_status.h"

namespace {

struct StatusBit {
    std::uint32_t mask;
    int lamp;
    Lamp whenSet;
};

// In the order they are drawn.
constexpr StatusBit kStatusBits[] = {
    {(1u << 10) | (1u << 11), kLampNoPaper, Lamp::Red},
    {1u << 22, kLampAutoRecoverableError, Lamp::Red},
    {1u << 21, kLampFatalError, Lamp::Red},
    {1u << 30, kLampFeedPaper, Lamp::Red},
    {1u << 29, kLampCoverOpen, Lamp::Red},
    {1u << 26, kLampCashDrawer, Lamp::Green},  // the one lamp with the inverted sense
    {1u << 27, kLampOnline, Lamp::Red},
};

}  // namespace

Bytes StatusRequest() {
    return {0x1B, 0x76, 0x00};
}

std::uint32_t StatusValue(const std::uint8_t* reply, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | (i < count ? reply[i] : 0u);
    }
    return value;
}

void ShowStatusBits(std::uint32_t status, LampStates& lamps) {
    for (const StatusBit& bit : kStatusBits) {
        if (status & bit.mask) {
            lamps[bit.lamp] = bit.whenSet;
        }
    }
}

LampStates LampsForStatus(std::uint32_t status) {
    LampStates lamps = AllLamps(Lamp::Green);
    lamps[kLampCashDrawer] = Lamp::Red;
    ShowStatusBits(status, lamps);
    return lamps;
}

LampStates AllLamps(Lamp lamp) {
    LampStates lamps;
    lamps.fill(lamp);
    return lamps;
}
