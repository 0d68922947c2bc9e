#include "tools/virtual-printer/status_back.h"

namespace {

std::uint8_t Bit(bool on, int bit) {
    return on ? static_cast<std::uint8_t>(1u << bit) : 0;
}

}  // namespace

bool PrintingHalted(const PrinterConditions& c) {
    return c.offline || c.paperOut || c.coverOpen || c.error != PrinterError::None;
}

Bytes AutomaticStatus(const PrinterConditions& c) {
    return {static_cast<std::uint8_t>(0x10 | Bit(c.drawerOpen, 2) | Bit(PrintingHalted(c), 3) |
                                      Bit(c.coverOpen, 5) | Bit(c.feeding, 6)),
            static_cast<std::uint8_t>(Bit(c.error == PrinterError::Fatal, 5) |
                                      Bit(c.error == PrinterError::Recoverable, 6)),
            static_cast<std::uint8_t>(Bit(c.nearEnd, 0) | Bit(c.nearEnd, 1) | Bit(c.paperOut, 2) |
                                      Bit(c.paperOut, 3)),
            0x00};
}

bool StatusBackDue(int mask, const PrinterConditions& a, const PrinterConditions& b) {
    const bool drawer = a.drawerOpen != b.drawerOpen;
    const bool online = PrintingHalted(a) != PrintingHalted(b) || a.coverOpen != b.coverOpen ||
                        a.feeding != b.feeding;
    const bool error = a.error != b.error;
    const bool paper = a.nearEnd != b.nearEnd || a.paperOut != b.paperOut;
    return ((mask & 0x01) && drawer) || ((mask & 0x02) && online) || ((mask & 0x04) && error) ||
           ((mask & 0x08) && paper);
}
