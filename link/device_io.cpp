#include "link/device_io.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "core/written_pages.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The most one write() is given, so that the loop sees its progress (the pages of a mapped
// file already written are dropped behind it) and the cancel signal between steps, also on a
// device or file that would take everything at once.
constexpr std::int64_t kMaxBytesPerWrite = std::int64_t{1} << 20;

// Blocks SIGPIPE in the calling thread for its lifetime and swallows the one a write to a
// pipe without reader raises, so that the write fails with EPIPE instead.
class SigpipeBlock {
public:
    SigpipeBlock() {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
    }
    ~SigpipeBlock() {
        if (!m_wasPending) {
            const timespec now{};
            while (sigtimedwait(&m_pipe, nullptr, &now) > 0) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;

private:
    sigset_t m_pipe{};
    sigset_t m_old{};
    bool m_wasPending = false;
};

// Waits for room in fd until the deadline. Drivers without readiness reporting (the lp
// driver) report ready at once; a short pause then keeps the retries from spinning.
bool WaitForRoom(int fd, Deadline deadline, const CancelSignal* cancel) {
    constexpr milliseconds kPollSlice{100};
    constexpr milliseconds kRetryPause{5};
    const auto now = Clock::now();
    if (now >= deadline) {
        return false;
    }
    const Deadline sliceEnd = std::min<Deadline>(deadline, now + kPollSlice);
    const WaitResult result = WaitForEvents(fd, POLLOUT, sliceEnd, cancel);
    if (result == WaitResult::Cancelled) {
        return false;
    }
    if (result == WaitResult::Ready && Clock::now() - now < milliseconds(1)) {
        return PauseBefore(deadline, kRetryPause, cancel) || Clock::now() >= deadline;
    }
    return true;
}

}  // namespace

int OpenDevice(const QString& path, int flags) {
    if (path.isEmpty()) {
        return -1;
    }
    return ::open(path.toLocal8Bit().constData(), flags | O_CLOEXEC);
}

bool PauseBefore(Deadline deadline, milliseconds slice, const CancelSignal* cancel) {
    const auto now = Clock::now();
    if (now >= deadline || Cancelled(cancel)) {
        return false;
    }
    const auto pause =
        std::chrono::ceil<milliseconds>(std::min<Clock::duration>(deadline - now, slice));
    return SleepUnlessCancelled(pause, cancel);
}

bool WriteAllBefore(int fd, const std::uint8_t* bytes, std::int64_t count, Deadline deadline,
                    IoErrors ioErrors, const CancelSignal* cancel) {
    if (fd < 0 || count < 0 || (count > 0 && bytes == nullptr)) {
        return false;
    }
    SigpipeBlock noSigpipe;
    std::int64_t written = 0;
    do {
        if (Cancelled(cancel)) {
            return false;
        }
        const ssize_t n = ::write(
            fd, bytes + written, static_cast<size_t>(std::min(count - written, kMaxBytesPerWrite)));
        if (n > 0 || (n == 0 && count == 0)) {
            written += n;
            NoteWritten(bytes + written);
            continue;
        }
        const bool busy = n == 0 || errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ||
                          (errno == EIO && ioErrors == IoErrors::RetryUntilDeadline);
        if (!busy || !WaitForRoom(fd, deadline, cancel)) {
            return false;
        }
    } while (written < count);
    return true;
}
