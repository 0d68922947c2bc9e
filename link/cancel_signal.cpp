#include "link/cancel_signal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, rounded up, never negative.
int MsUntil(Deadline deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
        return 0;
    }
    return left.count() > INT_MAX ? INT_MAX : static_cast<int>(left.count());
}

}  // namespace

CancelSignal::CancelSignal() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CancelSignal::~CancelSignal() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

void CancelSignal::raise() {
    m_raised = true;
    const std::uint64_t one = 1;
    if (m_fd >= 0) {
        // The counter stays above zero until clear(), so the descriptor stays readable.
        [[maybe_unused]] const ssize_t n = ::write(m_fd, &one, sizeof one);
    }
}

void CancelSignal::clear() {
    m_raised = false;
    std::uint64_t value = 0;
    if (m_fd >= 0) {
        [[maybe_unused]] const ssize_t n = ::read(m_fd, &value, sizeof value);
    }
}

WaitResult WaitForEvents(int fd, short events, Deadline deadline, const CancelSignal* cancel,
                         short* revents) {
    for (;;) {
        if (Cancelled(cancel)) {
            return WaitResult::Cancelled;
        }
        pollfd entries[2] = {{fd, events, 0}, {cancel ? cancel->fd() : -1, POLLIN, 0}};
        const int result = ::poll(entries, cancel ? 2 : 1, MsUntil(deadline));
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (revents) {
            *revents = entries[0].revents;
        }
        if (result < 0) {
            return WaitResult::Failed;
        }
        if (cancel && (entries[1].revents != 0 || cancel->isRaised())) {
            return WaitResult::Cancelled;
        }
        if (result == 0) {
            if (Clock::now() < deadline) {
                continue;  // poll's millisecond rounding woke us a moment early
            }
            return WaitResult::TimedOut;
        }
        return WaitResult::Ready;
    }
}

bool SleepUnlessCancelled(std::chrono::milliseconds duration, const CancelSignal* cancel) {
    const Deadline deadline = Clock::now() + duration;
    for (;;) {
        if (Cancelled(cancel)) {
            return false;
        }
        pollfd entry{cancel ? cancel->fd() : -1, POLLIN, 0};
        const int left = MsUntil(deadline);
        if (left == 0) {
            return true;
        }
        const int result = ::poll(&entry, 1, left);
        if (result > 0) {
            return false;
        }
    }
}
