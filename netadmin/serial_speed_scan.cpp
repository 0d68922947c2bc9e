#include "netadmin/serial_speed_scan.h"

#include <termios.h>

#include <vector>

#include "link/device_io.h"
#include "link/serial_port.h"
#include "link/status_reading.h"

namespace {

constexpr auto kAnswerBound = std::chrono::milliseconds(300);

bool AnswersAt(const QString& path, int speed, const SerialFraming& framing,
               const CancelSignal* stop) {
    const int fd = ComOpen(path, speed, framing);
    if (fd == INVALID_HANDLE) {
        return false;
    }
    ::tcflush(fd, TCIFLUSH);
    const Bytes request = RealTimeStatusRequest(1);
    const Deadline deadline = std::chrono::steady_clock::now() + kAnswerBound;
    bool answered = false;
    if (ComWrite(fd, request.data(), static_cast<std::int64_t>(request.size()), stop) != 0) {
        answered = AwaitStatusByte(
                       [fd, stop](std::uint8_t* buffer, int size, Deadline until) {
                           return ReadBefore(fd, buffer, size, until, stop);
                       },
                       deadline)
                       .has_value();
    }
    CloseLinkHandle(fd);
    return answered;
}

}  // namespace

std::optional<int> FindAnsweringSpeed(const QString& devicePath, int configuredSpeed,
                                      const SerialFraming& framing, const CancelSignal* stop) {
    std::vector<int> speeds{configuredSpeed};
    for (const int speed : kScannedSpeeds) {
        if (speed != configuredSpeed) {
            speeds.push_back(speed);
        }
    }
    for (const int speed : speeds) {
        if (Cancelled(stop)) {
            return std::nullopt;
        }
        if (AnswersAt(devicePath, speed, framing, stop)) {
            return speed;
        }
    }
    return std::nullopt;
}
