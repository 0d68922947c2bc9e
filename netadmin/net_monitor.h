#pragma once

// The network status monitor's worker: a thread of its own keeps a connection to the printer's
// configuration port, asks for the status about five times a second and hands the ten lamp
// states to whoever shows them. It has its own connection and its own link manager (for its
// status texts), so printing and monitoring run side by side.
//
// For a printer on another link the thread instead polls the real-time status through a link
// manager (the main window's): each poll is one operation of that manager, so it never comes
// between the bytes of a send, and the ten lamps show what the answers say.
//
// Start while the thread runs starts nothing; Stop returns at once and cuts the thread's
// current wait short, so it ends within moments; the destructor stops and joins it.

#include <netinet/in.h>

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "core/shared_value.h"
#include "link/cancel_signal.h"
#include "link/link_manager.h"
#include "netadmin/printer_status.h"

class StatusSink;

// Where the lamps are shown. Called on the monitor's thread (under the monitor's lock, so a
// sink removed with setLampSink(nullptr) is never called again): an implementation with widgets
// posts to its own thread.
class LampSink {
public:
    virtual ~LampSink() = default;
    virtual void showLamps(const LampStates& lamps) = 0;
};

class NetMonitor {
public:
    static constexpr int kReplyBufferSize = 20;
    static constexpr int kEmptyReceivesBeforeReconnect = 5;
    // A link poll waits this long for each answer; a Stop waits for at most one such wait.
    static constexpr std::chrono::milliseconds kLinkAnswerBound{250};
    static constexpr int kLinkPollPauseMs = 200;

    // The status texts go to `status` (may be null: the monitor's own) and are shown on
    // `observer` (may be null), in the language of `settings` (Chinese when not given).
    NetMonitor(
        SharedValue<QString>* status, StatusSink* observer,
        LinkManager::SettingsSource settings = [] { return LinkSettings{}; });
    ~NetMonitor();
    NetMonitor(const NetMonitor&) = delete;
    NetMonitor& operator=(const NetMonitor&) = delete;

    // Starts the thread on the address (its port is set to 4000). False, and nothing done,
    // when a monitor thread is already running.
    bool Start(std::uint32_t printerIp);
    // Starts the thread polling the selected link of `links`, which must outlive the thread
    // (StopAndJoin, or Stop and the thread's end). False, and nothing done, when a monitor
    // thread is already running.
    bool StartLinkPoll(LinkManager& links);
    // Clears the run flag and cuts short the thread's wait. Returns at once.
    void Stop();
    // Stop, then wait until the thread has ended.
    void StopAndJoin();

    bool running() const { return m_run.load(); }
    bool threadAlive() const { return m_alive.load(); }
    // Whether the thread last started polls a link rather than the configuration port.
    bool pollsLink() const { return m_pollsLink.load(); }
    // The last nonzero status received; 0 when not connected.
    std::uint32_t printerStatus() const { return m_printerStatus.load(); }
    // The lamps as last handed out.
    LampStates lamps() const;

    void setLampSink(LampSink* sink);
    // Removes the sink if it is the current one.
    void removeLampSink(LampSink* sink);

    LinkManager& links() { return m_links; }

private:
    bool startThread(const std::function<void()>& body, bool pollsLink);
    void MonitorThread(sockaddr_in address);
    void LinkPollThread(LinkManager* links);
    void showLamps(const LampStates& lamps);
    bool pause(int milliseconds);
    void report(const QString& text, bool show);

    LinkManager m_links;
    std::atomic<bool> m_run{false};
    std::atomic<bool> m_alive{false};
    std::atomic<bool> m_pollsLink{false};
    std::atomic<std::uint32_t> m_printerStatus{0};
    CancelSignal m_cancel;

    std::mutex m_threadMutex;  // Start, Stop and join
    std::thread m_thread;

    mutable std::mutex m_sinkMutex;
    LampSink* m_sink = nullptr;
    LampStates m_lamps = AllLamps(Lamp::Black);
};
