#pragma once

// Releases the parallel and serial ports a while after the last Send-button send, so another
// program can use the port. Starting it again restarts the wait.

#include <QObject>
#include <QTimer>

class LinkManager;

class PortReleaseTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kReleaseDelayMs = 5000;

    // Closes the links of `links` (which must outlive the timer) when the wait ends.
    explicit PortReleaseTimer(LinkManager& links, QObject* parent = nullptr);

    // Starts (or restarts) the wait; when it ends, every link is closed once, or when an
    // operation is in flight then, the wait starts again.
    void restart();
    bool isActive() const { return m_timer.isActive(); }

    // The wait, kReleaseDelayMs unless changed (tests shorten it).
    int delayMs() const { return m_timer.interval(); }
    void setDelayMs(int milliseconds) { m_timer.setInterval(milliseconds); }

signals:
    void released();

private:
    void release();

    LinkManager& m_links;
    QTimer m_timer;
};
