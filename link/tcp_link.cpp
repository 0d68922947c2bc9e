#include "link/tcp_link.h"

#include "core/program_state.h"
#include "link/link_messages.h"

using namespace link_messages;

bool TcpLink::open(const LinkSettings& settings) {
    return m_connection.connected(MakeSocketAddress(kPrintPort, settings.printerAddress),
                                  settings.netTimeout);
}

bool TcpLink::write(const std::uint8_t* bytes, std::int64_t count) {
    return m_connection.send(bytes, count);
}

std::optional<std::uint8_t> TcpLink::askStatus(const Bytes& request,
                                               std::chrono::milliseconds bound) {
    const Deadline deadline = std::chrono::steady_clock::now() + bound;
    if (!m_connection.send(request)) {
        return std::nullopt;
    }
    return AwaitStatusByte(
        [this](std::uint8_t* buffer, int size, Deadline until) {
            return m_connection.receiveBefore(buffer, size, until);
        },
        deadline);
}

QString TcpLink::statusText(LinkEvent event, const LinkSettings& settings) const {
    static constexpr LinkEventTexts kTexts = {&kNetConnected, &kNetConnectFailed, &kNetSent,
                                              &kNetSendFailed};
    return EventText(kTexts, event, settings.chinese);
}
