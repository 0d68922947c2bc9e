#include "app/auto_send.h"

#include <condition_variable>
#include <mutex>

#include "app/send_messages.h"
#include "core/program_state.h"
#include "core/status_sink.h"
#include "link/link_manager.h"

// What the threads share with the controller.
struct AutoSend::Shared {
    std::mutex mutex;
    std::condition_variable wake;  // ends a pause early at exit
    std::condition_variable ended;
    std::atomic<bool> exiting{false};
    std::atomic<int> m_bAutoSendRun{0};
    // Each start takes the next number; a thread whose number is no longer the current one
    // has been replaced and ends.
    std::atomic<unsigned> generation{0};
    int active = 0;  // under mutex

    // Status lines go out under this lock; once the controller is shutting down, threads
    // finishing a send no longer show anything (the window is closing).
    std::mutex showMutex;
    bool quiet = false;

    // Shows the text the thread has just put into the status, not whatever another thread may
    // have put there since, so no count goes missing from the status line. It goes where every
    // result of these links goes: their observer.
    void show(const LinkManager& links, const QString& text) {
        std::lock_guard lock(showMutex);
        if (quiet) {
            return;
        }
        if (StatusSink* observer = links.observer()) {
            observer->showStatusText(text);
        }
    }

    // Sleeps the period; returns early only when the program exits.
    void pause(int milliseconds) {
        std::unique_lock lock(mutex);
        wake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                      [this] { return exiting.load(); });
    }
};

// One thread's own state: its buffer and period never change while it runs.
struct AutoSend::Run {
    Bytes bytes;
    int period = 0;
    unsigned generation = 0;
    std::atomic<bool> finished{false};
};

Bytes AutoSendCutBytes() {
    return {0x1D, 0x56, 0x01, 0x0A, 0x0A};
}

AutoSend::AutoSend(LinkManager& links) : m_links(links), m_shared(std::make_shared<Shared>()) {}

AutoSend::~AutoSend() {
    shutdown();
}

ContentError AutoSend::setAutoSend(bool ticked, const QString& content, bool hex, int period) {
    m_shared->m_bAutoSendRun = ticked ? 1 : 0;
    if (!ticked) {
        return ContentError::None;
    }
    return StartAutoSend(content, hex, period);
}

ContentError AutoSend::StartAutoSend(const QString& content, bool hex, int period) {
    auto run = std::make_shared<Run>();
    if (m_bCutPaperAuto) {
        run->bytes = AutoSendCutBytes();
    } else {
        const ContentError error = ContentBytes(content, hex, run->bytes);
        if (error != ContentError::None) {
            return error;
        }
    }
    m_nAutoSendPeriod = period;
    run->period = period;

    reapFinished();
    if (m_shared->exiting) {
        return ContentError::None;
    }
    run->generation = ++m_shared->generation;
    {
        std::lock_guard lock(m_shared->mutex);
        ++m_shared->active;
    }
    m_workers.push_back(
        Worker{std::thread(&AutoSend::AutoSendThread, std::ref(m_links), m_shared, run), run});
    return ContentError::None;
}

void AutoSend::AutoSendThread(LinkManager& links, std::shared_ptr<Shared> shared,
                              std::shared_ptr<Run> run) {
    const auto keepRunning = [&] {
        return shared->m_bAutoSendRun.load() != 0 && !shared->exiting.load() &&
               shared->generation.load() == run->generation;
    };
    int count = 0;
    while (keepRunning()) {
        // Asked again once the links are free: the box may have been cleared while this
        // thread waited behind the window's own sends.
        const SendOutcome outcome = links.send(run->bytes, keepRunning);
        if (outcome == SendOutcome::Failed) {
            break;
        }
        if (outcome == SendOutcome::Sent) {
            const QString text = Text(send_messages::kSentCount, links.chinese()).arg(++count);
            links.setStatus(text);
            shared->show(links, text);
        }
        shared->pause(run->period);
    }
    // The exit text goes in front of whatever the last send or another feature left there.
    const QString exitText = Text(send_messages::kAutoSendExit, links.chinese()) + links.status();
    links.setStatus(exitText);
    shared->show(links, exitText);

    run->finished = true;
    std::lock_guard lock(shared->mutex);
    --shared->active;
    shared->ended.notify_all();
}

void AutoSend::reapFinished() {
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->run->finished) {
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

void AutoSend::shutdown() {
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->exiting = true;
        m_shared->wake.notify_all();
    }
    {
        std::lock_guard lock(m_shared->showMutex);
        m_shared->quiet = true;
    }
    if (!m_workers.empty()) {
        // Cuts short the send in flight; the thread then sees the exit and ends.
        LinkManager::Hold held = m_links.hold();
    }
    for (Worker& worker : m_workers) {
        worker.thread.join();
    }
    m_workers.clear();
}

int AutoSend::autoSendRun() const {
    return m_shared->m_bAutoSendRun.load();
}

int AutoSend::activeThreads() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->active;
}
