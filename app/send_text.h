#pragma once

// The Send button: the content box's text sent a given number of times.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "app/send_content.h"
#include "core/bytes.h"

class LinkManager;
class PortReleaseTimer;

// Converts the text (text or HEX mode) and sends it `repeat` times through the link manager,
// showing its status after each send; a failed send does not end the loop. A repeat count
// of 0 or less sends and shows nothing. Over the parallel or serial port the release timer is
// restarted first. On a content error nothing is sent and the error is returned for the caller
// to show in a message box.
ContentError SendText(LinkManager& links, const QString& text, bool hex, int repeat,
                      PortReleaseTimer* releaseTimer);

// SendText's first steps: the bytes of the text, and the release timer restarted for the
// parallel or serial port. Nothing is restarted on a content error.
ContentError PrepareSendText(LinkManager& links, const QString& text, bool hex,
                             PortReleaseTimer* releaseTimer, Bytes& bytes);

// Where a repeated send is: `started` repetitions begun of `total`; of those before the current
// one, the bytes of the sends that succeeded and the number that failed.
struct SendProgress {
    int started = 0;
    int total = 0;
    std::int64_t bytesDone = 0;
    std::int64_t bytesTotal = 0;
    int failed = 0;
};

// The same sends on a thread of their own, for a count that would hold the window: the same
// bytes in the same order, the status shown after each send, a failed send not ending the run.
// stop() ends it within the send in flight.
class RepeatedSend {
public:
    // Sends through links, which must outlive this object.
    explicit RepeatedSend(LinkManager& links) : m_links(links) {}
    // Stops and joins (stop(), join()).
    ~RepeatedSend();
    RepeatedSend(const RepeatedSend&) = delete;
    RepeatedSend& operator=(const RepeatedSend&) = delete;

    // Starts sending `bytes` `repeat` times. progress is told before each repetition, ended
    // once at the end with the sends that succeeded and failed (stopped: stop() ended it
    // early); both are called on the worker thread. False (nothing starts) while a run is in
    // progress or after shutdown.
    bool start(Bytes bytes, int repeat, std::function<void(const SendProgress&)> progress,
               std::function<void(bool stopped, int sent, int failed)> ended);
    // No further repetition starts and the send in flight is cut short. Any thread.
    void stop();
    // Waits for the thread (after stop(), promptly).
    void join();
    // stop() and join(), and no later start.
    void shutdown();
    bool running() const { return m_running.load(); }

private:
    LinkManager& m_links;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stop{false};
    bool m_shutDown = false;
};
