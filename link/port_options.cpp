#include "link/port_options.h"

#include "core/program_state.h"
#include "link/link_manager.h"

PortOptionChoice CurrentPortOptions() {
    PortOptionChoice choice;
    choice.byteSizeIndex = g_nByteSize - 4;
    choice.parityIndex = g_nParity;
    choice.stopBitsIndex = g_nStopBits;
    choice.timeoutIndex = static_cast<int>(g_nNetTimeout.get().tv_sec) - 1;
    choice.monitorAddress = HostAddress(g_addrMonitor.get());
    return choice;
}

void StorePortOptions(const PortOptionChoice& choice) {
    g_nByteSize = static_cast<std::uint8_t>(choice.byteSizeIndex + 4);
    // A parity typed into the list that names no item is stored as 255, which the serial port
    // refuses when it is next configured.
    g_nParity = static_cast<std::uint8_t>(choice.parityIndex);
    g_nStopBits = static_cast<std::uint8_t>(
        choice.stopBitsIndex == 1 || choice.stopBitsIndex == 2 ? choice.stopBitsIndex : 0);
    g_nNetTimeout.set(timeval{choice.timeoutIndex + 1, 0});
    g_addrMonitor.update(
        [&](sockaddr_in& address) { SetHostAddress(address, choice.monitorAddress); });
}

void PreparePortOptions(LinkManager& links) {
    LinkManager::Hold held = links.hold();
    held.serial().close();
    held.network().close();
}
