#include "app/window_jobs.h"

#include "link/link_manager.h"

WindowJobs::WindowJobs(LinkManager& links, std::function<void()> idle)
    : m_links(links), m_idle(std::move(idle)) {}

WindowJobs::~WindowJobs() {
    shutdown();
}

bool WindowJobs::add(Job job) {
    std::lock_guard lock(m_mutex);
    if (m_shutDown) {
        return false;
    }
    m_queue.emplace_back(m_nextNumber++, std::move(job));
    if (!m_thread.joinable()) {
        // Started with the first job: most windows never print.
        m_thread = std::thread([this] { work(); });
    }
    m_wake.notify_one();
    return true;
}

void WindowJobs::stop() {
    bool running = false;
    {
        std::lock_guard lock(m_mutex);
        m_wantedFrom = m_nextNumber;
        m_queue.clear();
        running = m_running;
    }
    if (running) {
        // Cuts the send in flight short; the job then sees it is no longer wanted.
        LinkManager::Hold held = m_links.hold();
    }
}

void WindowJobs::shutdown() {
    {
        std::lock_guard lock(m_mutex);
        m_shutDown = true;
        m_wake.notify_one();
    }
    stop();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool WindowJobs::busy() const {
    std::lock_guard lock(m_mutex);
    return m_running || !m_queue.empty();
}

void WindowJobs::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_shutDown || !m_queue.empty(); });
        if (m_shutDown) {
            return;
        }
        auto [number, job] = std::move(m_queue.front());
        m_queue.pop_front();
        m_running = true;
        lock.unlock();
        const StillWanted wanted = [this, number = number] {
            std::lock_guard guard(m_mutex);
            return number >= m_wantedFrom && !m_shutDown;
        };
        {
            // Every send of the job, also those it makes without asking, stops with it.
            const LinkManager::StopScope scope(wanted);
            job(wanted);
        }
        lock.lock();
        m_running = false;
        if (m_queue.empty() && m_idle) {
            lock.unlock();
            m_idle();
            lock.lock();
        }
    }
}
