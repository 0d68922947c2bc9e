#include "link/net_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <thread>

#include "core/written_pages.h"
#include "link/arp_cache.h"

namespace {

// The most one send() is given. A peer that reads as fast as we write (loopback) can keep a
// single call copying for hundreds of megabytes; in steps, the write loop sees its progress
// (the pages of a mapped file already sent are dropped behind it) and the cancel signal.
constexpr std::int64_t kMaxBytesPerSend = std::int64_t{1} << 20;

using Clock = std::chrono::steady_clock;

enum class Attempt { Connected, TimedOut, Failed, NoSocket, NoNonBlocking, Cancelled };

void IgnoreSignal(int) {}

// A time-out as whole milliseconds for poll(), rounded up so that 1 µs still waits.
int TimeoutMs(const timeval& timeout) {
    const long long ms = static_cast<long long>(timeout.tv_sec) * 1000 +
                         (static_cast<long long>(timeout.tv_usec) + 999) / 1000;
    if (ms < 0) {
        return 0;
    }
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

Attempt Drop(SOCKET& sock, Attempt result) {
    ::close(sock);
    sock = INVALID_SOCKET;
    return result;
}

// One connect attempt: a new socket in sock, connected or given up within the time-out.
Attempt ConnectOnce(SOCKET& sock, const sockaddr_in& address, int timeoutMs,
                    const CancelSignal* cancel) {
    sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock < 0) {
        sock = INVALID_SOCKET;
        return Attempt::NoSocket;
    }
    const int flags = ::fcntl(sock, F_GETFL);
    if (flags < 0 || ::fcntl(sock, F_SETFL, flags | O_NONBLOCK) < 0) {
        return Drop(sock, Attempt::NoNonBlocking);
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    if (::connect(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return Attempt::Connected;
    }
    // An interrupted connect goes on in the background like one in progress.
    if (errno != EINPROGRESS && errno != EINTR) {
        return Drop(sock, Attempt::Failed);
    }
    switch (WaitForEvents(sock, POLLIN | POLLOUT, deadline, cancel)) {
        case WaitResult::Ready:
            break;
        case WaitResult::TimedOut:
            return Drop(sock, Attempt::TimedOut);
        case WaitResult::Cancelled:
            return Drop(sock, Attempt::Cancelled);
        case WaitResult::Failed:
            return Drop(sock, Attempt::Failed);
    }
    // A refused or unreachable connect also wakes the wait; only the pending error and a
    // known peer tell a real connection.
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(sock, SOL_SOCKET, SO_ERROR, &error, &length) < 0 || error != 0) {
        return Drop(sock, Attempt::Failed);
    }
    sockaddr_in peer{};
    socklen_t peerLength = sizeof peer;
    if (::getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &peerLength) < 0) {
        return Drop(sock, Attempt::Failed);
    }
    return Attempt::Connected;
}

// Longest pause between two looks at the acknowledged bytes; acknowledgements raise no event.
constexpr std::chrono::milliseconds kLongestAckPoll{10};

// A reset or a failed connection, from the socket's pending error and TCP state.
NetSendFailure ConnectionFault(SOCKET sock) {
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(sock, SOL_SOCKET, SO_ERROR, &error, &length) < 0) {
        return NetSendFailure::Unusable;
    }
    if (error == ETIMEDOUT) {
        return NetSendFailure::TimedOut;
    }
    if (error != 0) {
        return NetSendFailure::Reset;
    }
    tcp_info info{};
    length = sizeof info;
    if (::getsockopt(sock, IPPROTO_TCP, TCP_INFO, &info, &length) < 0) {
        return NetSendFailure::Unusable;
    }
    return info.tcpi_state == TCP_CLOSE ? NetSendFailure::Reset : NetSendFailure::None;
}

// Waits until the peer has acknowledged every byte handed to the socket. The stall clock
// restarts whenever the queue shrinks.
NetSendFailure WaitUntilAcknowledged(SOCKET sock, std::chrono::milliseconds stallLimit,
                                     const CancelSignal* cancel) {
    int queued = 0;
    auto deadline = Clock::now() + stallLimit;
    std::chrono::milliseconds step{1};
    for (;;) {
        if (const NetSendFailure fault = ConnectionFault(sock); fault != NetSendFailure::None) {
            return fault;
        }
        int now = 0;
        if (::ioctl(sock, SIOCOUTQ, &now) < 0) {
            return NetSendFailure::Unusable;
        }
        if (now == 0) {
            return NetSendFailure::None;
        }
        if (queued == 0 || now < queued) {
            deadline = Clock::now() + stallLimit;
            queued = now;
        }
        if (Clock::now() >= deadline) {
            return NetSendFailure::TimedOut;
        }
        // Only an error or a hang-up wakes this wait early; otherwise it is a pause.
        const WaitResult waited =
            WaitForEvents(sock, 0, std::min(Clock::now() + step, deadline), cancel);
        if (waited == WaitResult::Cancelled) {
            return NetSendFailure::Cancelled;
        }
        if (waited == WaitResult::Failed) {
            return NetSendFailure::Unusable;
        }
        step = std::min(step * 2, kLongestAckPoll);
    }
}

std::int64_t Fail(NetSendFailure* failure, NetSendFailure why) {
    if (failure) {
        *failure = why;
    }
    return -1;
}

// What a send() or poll() that failed says about the connection.
NetSendFailure FailureOfErrno(int error) {
    return error == ECONNRESET || error == EPIPE ? NetSendFailure::Reset
           : error == ETIMEDOUT                  ? NetSendFailure::TimedOut
                                                 : NetSendFailure::Unusable;
}

}  // namespace

int NetStartup() {
    // A caught signal, unlike an ignored one, is put back to its default in programs we start
    // (the ping terminal), so they keep the usual SIGPIPE behaviour. A handler someone else
    // installed stays.
    struct sigaction current {};
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler == SIG_DFL) {
        struct sigaction action {};
        action.sa_handler = IgnoreSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGPIPE, &action, nullptr);
    }
    return 1;
}

void NetCleanup() {}

int NetConnect(SOCKET& sock, const sockaddr_in& address, timeval timeout,
               const CancelSignal* cancel) {
    if (sock != INVALID_SOCKET) {
        NetClose(sock);
    }
    // Nothing can answer at 0.0.0.0; waiting out three time-outs would only block the caller.
    if (address.sin_addr.s_addr == htonl(INADDR_ANY)) {
        return net_connect::kTimedOut;
    }
    const int timeoutMs = TimeoutMs(timeout);
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1) {
            // Resolve the printer's hardware address again: it may have been replaced.
            FlushArpEntries(address);
        }
        if (Cancelled(cancel)) {
            return net_connect::kTimedOut;
        }
        switch (ConnectOnce(sock, address, timeoutMs, cancel)) {
            case Attempt::Connected:
                return net_connect::kConnected;
            case Attempt::NoSocket:
                return net_connect::kNoSocket;
            case Attempt::NoNonBlocking:
                return net_connect::kNoNonBlocking;
            case Attempt::Cancelled:
                return net_connect::kTimedOut;
            case Attempt::TimedOut:
                if (attempt == kNetConnectAttempts) {
                    return net_connect::kTimedOut;
                }
                break;
            case Attempt::Failed:
                if (attempt == kNetConnectAttempts) {
                    return net_connect::kWaitFailed;
                }
                break;
        }
        if (!SleepUnlessCancelled(kNetRetryPause, cancel)) {
            return net_connect::kTimedOut;
        }
    }
}

std::int64_t NetSend(SOCKET& sock, const std::uint8_t* bytes, std::int64_t count,
                     const CancelSignal* cancel, NetSendFailure* failure) {
    return NetSend(sock, bytes, count, kNetSendStallLimit, cancel, failure);
}

std::int64_t NetSend(SOCKET& sock, const std::uint8_t* bytes, std::int64_t count,
                     std::chrono::milliseconds stallLimit, const CancelSignal* cancel,
                     NetSendFailure* failure) {
    if (failure) {
        *failure = NetSendFailure::None;
    }
    if (sock == INVALID_SOCKET || count < 0 || (count > 0 && bytes == nullptr)) {
        return Fail(failure, NetSendFailure::Unusable);
    }
    if (count == 0) {
        return ::send(sock, bytes, 0, MSG_NOSIGNAL | MSG_DONTWAIT) < 0
                   ? Fail(failure, FailureOfErrno(errno))
                   : 0;
    }
    // The socket is non-blocking: send takes what fits, the rest waits for the peer to read.
    // The stall clock starts when the peer stops taking bytes and restarts with every byte.
    std::int64_t sent = 0;
    bool stalled = false;
    Clock::time_point deadline;
    while (sent < count) {
        const ssize_t result = ::send(sock, bytes + sent,
                                      static_cast<size_t>(std::min(count - sent, kMaxBytesPerSend)),
                                      MSG_NOSIGNAL | MSG_DONTWAIT);
        if (result > 0) {
            sent += result;
            stalled = false;
            NoteWritten(bytes + sent);
            continue;
        }
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!stalled) {
                stalled = true;
                deadline = Clock::now() + stallLimit;
            }
            short revents = 0;
            switch (WaitForEvents(sock, POLLOUT, deadline, cancel, &revents)) {
                case WaitResult::Ready:
                    if (revents & POLLNVAL) {
                        return Fail(failure, NetSendFailure::Unusable);
                    }
                    continue;  // writable, or an error the next send reports
                case WaitResult::TimedOut:
                    return Fail(failure, NetSendFailure::TimedOut);
                case WaitResult::Cancelled:
                    return Fail(failure, NetSendFailure::Cancelled);
                case WaitResult::Failed:
                    return Fail(failure, NetSendFailure::Unusable);
            }
        }
        return Fail(failure, FailureOfErrno(errno));  // closed, reset or otherwise broken
    }
    // Taken by our own stack is not taken by the printer: a peer that closed at once resets
    // the connection instead of acknowledging.
    const NetSendFailure acknowledged = WaitUntilAcknowledged(sock, stallLimit, cancel);
    return acknowledged == NetSendFailure::None ? count : Fail(failure, acknowledged);
}

NetSendFailure NetWatchForReset(SOCKET sock, std::chrono::milliseconds duration,
                                const CancelSignal* cancel) {
    if (sock == INVALID_SOCKET) {
        return NetSendFailure::Unusable;
    }
    // Waits for an error or hang-up only; a reply or the peer's own close does not wake it.
    if (WaitForEvents(sock, 0, Clock::now() + duration, cancel) == WaitResult::Cancelled) {
        return NetSendFailure::Cancelled;
    }
    return ConnectionFault(sock);
}

int NetRecv(SOCKET& sock, std::uint8_t* buffer, int size) {
    if (size < 0 || (size > 0 && buffer == nullptr)) {
        return -1;
    }
    return static_cast<int>(::recv(sock, buffer, static_cast<size_t>(size), MSG_DONTWAIT));
}

int NetClose(SOCKET& sock) {
    if (sock == INVALID_SOCKET) {
        return -1;
    }
    const int result = ::close(sock);
    sock = INVALID_SOCKET;
    return result;
}
