#include "link/parallel_link.h"

#include "link/parallel_port.h"
#include "link/serial_port.h"

bool ParallelLink::open(const LinkSettings& settings) {
    if (m_fd == INVALID_HANDLE) {
        m_fd = LptOpen(settings.lptName);
    }
    return isOpen();
}

bool ParallelLink::write(const std::uint8_t* bytes, std::int64_t count) {
    return LptWrite(m_fd, bytes, count, cancelSignal()) != 0;
}

void ParallelLink::close() {
    CloseLinkHandle(m_fd);
    m_fd = INVALID_HANDLE;
}
