#include "netadmin/address_checks.h"

bool IsPrinterAddress(std::uint32_t address) {
    const std::uint32_t first = address >> 24;
    const bool loopback = first == 127;
    const bool unspecified = first == 0;
    const bool linkLocal = (address >> 16) == 0xA9FE;
    const bool multicastOrReserved = first >= 224;
    return !(loopback || unspecified || linkLocal || multicastOrReserved);
}

bool IsContiguousMask(std::uint32_t mask) {
    const std::uint32_t inverted = ~mask;
    // The zeros at the bottom, plus one, is a power of two exactly when no one follows a zero.
    return mask != 0 && inverted != 0 && (inverted & (inverted + 1)) == 0;
}
