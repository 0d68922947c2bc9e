#include "link/port_options.h"

#include "core/program_state.h"
#include "link/link_manager.h"

PortOptionChoice CurrentPortOptions(const ProgramState& state) {
    PortOptionChoice choice;
    choice.byteSizeIndex = state.nByteSize - 4;
    choice.parityIndex = state.nParity;
    choice.stopBitsIndex = state.nStopBits;
    choice.timeoutIndex = static_cast<int>(state.nNetTimeout.get().tv_sec) - 1;
    choice.monitorAddress = HostAddress(state.addrMonitor.get());
    return choice;
}

void StorePortOptions(ProgramState& state, const PortOptionChoice& choice) {
    state.nByteSize = static_cast<std::uint8_t>(choice.byteSizeIndex + 4);
    // A parity typed into the list that names no item is stored as 255, which the serial port
    // refuses when it is next configured.
    state.nParity = static_cast<std::uint8_t>(choice.parityIndex);
    state.nStopBits = static_cast<std::uint8_t>(
        choice.stopBitsIndex == 1 || choice.stopBitsIndex == 2 ? choice.stopBitsIndex : 0);
    state.nNetTimeout.set(timeval{choice.timeoutIndex + 1, 0});
    state.addrMonitor.update(
        [&](sockaddr_in& address) { SetHostAddress(address, choice.monitorAddress); });
}

void PreparePortOptions(LinkManager& links) {
    LinkManager::Hold held = links.hold();
    held.serial().close();
    held.network().close();
}
