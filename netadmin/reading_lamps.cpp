#include "netadmin/reading_lamps.h"

namespace {

struct AnswerBit {
    int request;  // DLE EOT n
    std::uint8_t mask;
    int lamp;
    Lamp whenSet;
    Lamp whenClear;
};

constexpr AnswerBit kAnswerBits[] = {
    // The drawer lamp keeps the monitor's sense: green while the drawer is open.
    {1, 0x04, kLampCashDrawer, Lamp::Green, Lamp::Red},
    {1, 0x08, kLampOnline, Lamp::Red, Lamp::Green},
    {2, 0x04, kLampCoverOpen, Lamp::Red, Lamp::Green},
    {2, 0x08, kLampFeedPaper, Lamp::Red, Lamp::Green},
    {3, 0x08, kLampCutter, Lamp::Red, Lamp::Green},
    {3, 0x20, kLampFatalError, Lamp::Red, Lamp::Green},
    {3, 0x40, kLampAutoRecoverableError, Lamp::Red, Lamp::Green},
    {4, 0x0C, kLampPaperNearEnd, Lamp::Red, Lamp::Green},
    {4, 0x60, kLampNoPaper, Lamp::Red, Lamp::Green},
};

Lamp RedWhen(bool fault) {
    return fault ? Lamp::Red : Lamp::Green;
}

void ShowLines(std::uint8_t lines, bool haveBusy, LampStates& lamps) {
    lamps[kLampOnline] = RedWhen((lines & kLineSelect) == 0);
    lamps[kLampNoPaper] = RedWhen((lines & kLinePaperEmpty) != 0);
    // The error line does not say which kind: it counts as one that needs the operator.
    lamps[kLampFatalError] = RedWhen((lines & kLineNotError) == 0);
    if (haveBusy) {
        lamps[kLampBusy] = RedWhen((lines & kLineNotBusy) == 0);
    }
}

}  // namespace

LampStates LampsForReading(const StatusReading& reading) {
    LampStates lamps = AllLamps(Lamp::Black);
    if (!reading.opened) {
        return lamps;
    }
    if (!reading.answered()) {
        lamps[kLampOnline] = Lamp::Red;
        return lamps;
    }
    if (reading.lines) {
        ShowLines(*reading.lines, reading.linesHaveBusy, lamps);
    }
    if (!reading.realTime[0]) {
        return lamps;
    }
    // A printer that answers is not busy for the monitor, as on the configuration port.
    lamps[kLampBusy] = Lamp::Green;
    for (const AnswerBit& bit : kAnswerBits) {
        if (const auto& answer = reading.realTime[bit.request - 1]) {
            lamps[bit.lamp] = (*answer & bit.mask) ? bit.whenSet : bit.whenClear;
        }
    }
    return lamps;
}
