#pragma once

// A FIFO for tests of code that must never wait on one. Should the code under test block
// opening or reading it, the watchdog opens and closes the other end after a generous wait, so
// the blocked call returns (with no data) and the test fails instead of hanging; fired() says
// whether that happened.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class FifoWatchdog {
public:
    explicit FifoWatchdog(const QString& path) : m_path(QFile::encodeName(path)) {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        m_thread = std::thread([this] { watch(); });
    }
    ~FifoWatchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    bool made() const { return m_made; }
    bool fired() const { return m_fired; }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            if (m_wake.wait_for(lock, std::chrono::seconds(10)) == std::cv_status::timeout &&
                !m_done) {
                // Read and write at once: never blocks, and counts as a writer for a reader
                // waiting in open(); closing it ends a reader waiting in read().
                const int fd = ::open(m_path.constData(), O_RDWR | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                }
                m_fired = true;
            }
        }
    }

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_fired{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};
