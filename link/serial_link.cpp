#include "link/serial_link.h"

#include <termios.h>
#include "link/link_messages.h"

#include "link/serial_port.h"

using namespace link_messages;

bool SerialLink::open(const LinkSettings& settings) {
    if (m_fd == INVALID_HANDLE) {
        m_fd = ComOpen(settings.comName, settings.baudRate, settings.framing);
    }
    return isOpen();
}

bool SerialLink::write(const std::uint8_t* bytes, std::int64_t count) {
    return ComWrite(m_fd, bytes, count, cancelSignal()) != 0;
}

// Bytes left from an earlier answer are dropped first, so the answer read is this request's.
std::optional<std::uint8_t> SerialLink::askStatus(const Bytes& request,
                                                  std::chrono::milliseconds bound) {
    if (!isOpen()) {
        return std::nullopt;
    }
    ::tcflush(m_fd, TCIFLUSH);
    const Deadline deadline = std::chrono::steady_clock::now() + bound;
    if (ComWrite(m_fd, request.data(), static_cast<std::int64_t>(request.size()), cancelSignal()) ==
        0) {
        return std::nullopt;
    }
    return AwaitStatusByte(
        [this](std::uint8_t* buffer, int size, Deadline until) {
            return ReadBefore(m_fd, buffer, size, until, cancelSignal());
        },
        deadline);
}

void SerialLink::close() {
    CloseLinkHandle(m_fd);
    m_fd = INVALID_HANDLE;
}

bool SerialLink::setBaudRate(int rate) {
    return isOpen() && SetComBaudRate(m_fd, rate);
}

bool SerialLink::setFlowControl(int listIndex) {
    return isOpen() && SetComFlowControl(m_fd, listIndex);
}

QString SerialLink::statusText(LinkEvent event, const LinkSettings& settings) const {
    // Each text follows the port's name; a successful open leaves none.
    static constexpr LinkEventTexts kTexts = {nullptr, &kComInvalid, &kComSent, &kComSendFailed};
    return EventText(kTexts, event, settings.chinese, settings.comName);
}
