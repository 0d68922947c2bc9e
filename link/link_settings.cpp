#include "link/link_settings.h"

#include "core/program_state.h"

LinkSettings ProgramLinkSettings(std::uint32_t printerAddress) {
    LinkSettings settings;
    settings.portType = g_nPortType.load();
    settings.lptName = g_strLptName.get();
    settings.comName = g_strComName.get();
    settings.baudRate = g_nBaudRate.load();
    settings.framing = CurrentSerialFraming();
    settings.netTimeout = g_nNetTimeout.get();
    settings.printerAddress = printerAddress;
    settings.chinese = g_bChinese.load() != 0;
    return settings;
}
