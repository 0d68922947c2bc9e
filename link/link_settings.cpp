#include "link/link_settings.h"

#include "core/program_state.h"

LinkSettings ProgramLinkSettings(const ProgramState& state, std::uint32_t printerAddress) {
    LinkSettings settings;
    settings.portType = state.nPortType.load();
    settings.lptName = state.strLptName.get();
    settings.comName = state.strComName.get();
    settings.baudRate = state.nBaudRate.load();
    settings.framing =
        SerialFraming{state.nByteSize.load(), state.nParity.load(), state.nStopBits.load()};
    settings.netTimeout = state.nNetTimeout.get();
    settings.printerAddress = printerAddress;
    settings.chinese = state.chinese();
    return settings;
}
