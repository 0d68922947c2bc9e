#pragma once

// The main window's printer jobs (Print, Cut Paper, the cash drawer, the traditional sample) run
// one after the other on a thread of their own, so that a slow, silent or missing printer never
// holds the window. A click while a job runs queues its job behind it, as the clicks waited for
// each other when they sent on the window's thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class LinkManager;

class WindowJobs {
public:
    // False once stop() was called after the job was queued: the job ends as soon as it can.
    using StillWanted = std::function<bool()>;
    using Job = std::function<void(const StillWanted& wanted)>;

    // Sends through links, which must outlive this object. `idle` is called on the worker
    // thread each time the last queued job has ended (stopped or not).
    WindowJobs(LinkManager& links, std::function<void()> idle);
    // shutdown()
    ~WindowJobs();
    WindowJobs(const WindowJobs&) = delete;
    WindowJobs& operator=(const WindowJobs&) = delete;

    // Queues a job behind those queued before. False (nothing queued) after shutdown().
    bool add(Job job);
    // The job in flight is told it is no longer wanted and its send is cut short; the queued
    // ones are dropped. Jobs added afterwards run as usual. Any thread.
    void stop();
    // stop(), and the worker ended and joined; no later job runs.
    void shutdown();
    // Jobs queued or running.
    bool busy() const;

private:
    void work();

    LinkManager& m_links;
    const std::function<void()> m_idle;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<std::uint64_t, Job>> m_queue;
    std::uint64_t m_nextNumber = 0;
    // Jobs numbered below this one are no longer wanted.
    std::uint64_t m_wantedFrom = 0;
    bool m_running = false;
    bool m_shutDown = false;
    std::thread m_thread;
};
