#include "link/status_reading.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

Bytes RealTimeStatusRequest(std::uint8_t n) {
    return {0x10, 0x04, n};
}

bool IsRealTimeStatusByte(std::uint8_t byte) {
    return (byte & 0x93) == 0x12;
}

bool StatusReading::answered() const {
    return lines.has_value() || std::any_of(realTime.begin(), realTime.end(),
                                            [](const auto& a) { return a.has_value(); });
}

std::optional<std::uint8_t> AwaitStatusByte(const ReceiveBefore& receive, Deadline deadline) {
    std::uint8_t buffer[64];
    while (std::chrono::steady_clock::now() < deadline) {
        const int count = receive(buffer, static_cast<int>(sizeof buffer), deadline);
        if (count < 0) {
            return std::nullopt;
        }
        for (int i = 0; i < count; ++i) {
            if (IsRealTimeStatusByte(buffer[i])) {
                return buffer[i];
            }
        }
    }
    return std::nullopt;
}

int ReadBefore(int fd, std::uint8_t* buffer, int size, Deadline deadline,
               const CancelSignal* cancel) {
    const WaitResult waited = WaitForEvents(fd, POLLIN, deadline, cancel);
    if (waited == WaitResult::TimedOut) {
        return 0;
    }
    if (waited != WaitResult::Ready) {
        return -1;
    }
    const ssize_t count = ::read(fd, buffer, static_cast<size_t>(size));
    if (count < 0) {
        return errno == EAGAIN || errno == EINTR ? 0 : -1;
    }
    // An end of file (a peer that closed) brings nothing more.
    return count == 0 ? -1 : static_cast<int>(count);
}
