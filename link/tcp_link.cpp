#include "link/tcp_link.h"

#include "core/program_state.h"
#include "link/link_messages.h"

using namespace link_messages;

bool TcpLink::open(const LinkSettings& settings) {
    return m_connection.connected(MakeSocketAddress(kPrintPort, settings.printerAddress),
                                  settings.netTimeout);
}

namespace {

// The pause a printer is given after a send. A printer that accepted the connection and closed
// it before reading lets its stack acknowledge bytes that arrived first, then resets: that
// shows within this pause, so it is watched rather than slept.
constexpr std::chrono::milliseconds kSettle{25};

}  // namespace

bool TcpLink::write(const std::uint8_t* bytes, std::int64_t count) {
    return m_connection.send(bytes, count) && m_connection.stillGoodAfter(kSettle);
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
    if (event == LinkEvent::SendFailed) {
        switch (m_connection.lastFailure()) {
            case NetSendFailure::Reset:
                return Text(kNetSendReset, settings.chinese);
            case NetSendFailure::TimedOut:
                return Text(kNetSendTimedOut, settings.chinese);
            default:
                break;
        }
    }
    return EventText(kTexts, event, settings.chinese);
}
