#include "app/port_release_timer.h"

#include "link/link_manager.h"

PortReleaseTimer::PortReleaseTimer(LinkManager& links, QObject* parent)
    : QObject(parent), m_links(links) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);  // a coarse timer may end up to 5 % early
    m_timer.setInterval(kReleaseDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &PortReleaseTimer::release);
}

void PortReleaseTimer::restart() {
    m_timer.start();
}

// A send still in flight (a long print beside the window) is not cut short: the wait starts
// again and the port is released after it.
void PortReleaseTimer::release() {
    m_timer.stop();
    if (!m_links.CloseAllLinksIfIdle()) {
        m_timer.start();
        return;
    }
    emit released();
}
