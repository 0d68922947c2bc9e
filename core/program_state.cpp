#include "core/program_state.h"

#include <arpa/inet.h>

#include "core/line_breaks.h"

SharedValue<QString> g_strAppDir;

sockaddr_in MakeSocketAddress(std::uint16_t port, std::uint32_t hostOrderAddress) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(hostOrderAddress);
    return address;
}

std::uint32_t HostAddress(const sockaddr_in& address) {
    return ntohl(address.sin_addr.s_addr);
}

void SetHostAddress(sockaddr_in& address, std::uint32_t hostOrderAddress) {
    address.sin_addr.s_addr = htonl(hostOrderAddress);
}

void ProgramState::SetStatus(const QString& text) {
    strStatus.set(OneLine(text));
}
