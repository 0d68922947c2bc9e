#include "link/serial_link.h"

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
