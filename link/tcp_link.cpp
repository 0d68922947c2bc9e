#include "link/tcp_link.h"

#include "core/program_state.h"

bool TcpLink::open(const LinkSettings& settings) {
    NetClose(m_socket);
    m_address = MakeSocketAddress(kPrintPort, settings.printerAddress);
    return NetConnect(m_socket, m_address, settings.netTimeout, cancelSignal()) ==
           net_connect::kConnected;
}

bool TcpLink::write(const std::uint8_t* bytes, std::int64_t count) {
    return NetSend(m_socket, bytes, count, cancelSignal()) != -1;
}
