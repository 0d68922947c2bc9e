#pragma once

// Lets one thread cut short another thread's wait on a link: a connect, a write waiting for the
// device to take more bytes, a pause between attempts. Once raised, every wait that watches the
// signal returns at once, until the signal is cleared again.

#include <atomic>
#include <chrono>

class CancelSignal {
public:
    CancelSignal();
    ~CancelSignal();
    CancelSignal(const CancelSignal&) = delete;
    CancelSignal& operator=(const CancelSignal&) = delete;

    // Wakes every current and later wait on this signal. Safe from any thread.
    void raise();
    // Lets waits wait again.
    void clear();
    bool isRaised() const { return m_raised.load(); }

    // A descriptor that is readable exactly while the signal is raised, for poll().
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
    std::atomic<bool> m_raised{false};
};

using Deadline = std::chrono::steady_clock::time_point;

enum class WaitResult { Ready, TimedOut, Cancelled, Failed };

// Waits until fd reports one of events, the deadline passes or cancel (may be null) is raised,
// across interrupted waits. revents (may be null) receives what fd reported.
WaitResult WaitForEvents(int fd, short events, Deadline deadline, const CancelSignal* cancel,
                         short* revents = nullptr);

// Sleeps for duration unless cancel is raised first; false when cancelled.
bool SleepUnlessCancelled(std::chrono::milliseconds duration, const CancelSignal* cancel);

// True when cancel is non-null and raised.
inline bool Cancelled(const CancelSignal* cancel) {
    return cancel != nullptr && cancel->isRaised();
}
