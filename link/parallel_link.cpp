#include "link/parallel_link.h"

#include "link/link_messages.h"
#include "link/parallel_port.h"
#include "link/serial_port.h"

using namespace link_messages;

bool ParallelLink::open(const LinkSettings& settings) {
    if (m_fd == INVALID_HANDLE) {
        m_fd = LptOpen(settings.lptName);
    }
    return isOpen();
}

bool ParallelLink::write(const std::uint8_t* bytes, std::int64_t count) {
    return LptWrite(m_fd, bytes, count, cancelSignal()) != 0;
}

void ParallelLink::readStatusLines(StatusReading& reading) {
    if (const auto lines = LptStatusLines(m_fd)) {
        reading.lines = lines;
        reading.linesHaveBusy = true;
    }
}

void ParallelLink::close() {
    CloseLinkHandle(m_fd);
    m_fd = INVALID_HANDLE;
}

QString ParallelLink::statusText(LinkEvent event, const LinkSettings& settings) const {
    // Each text follows the port's name; a successful open leaves none.
    static constexpr LinkEventTexts kTexts = {nullptr, &kLptInvalid, &kLptSent, &kLptSendFailed};
    return EventText(kTexts, event, settings.chinese, settings.lptName);
}
