#include "netadmin/net_monitor.h"

#include <chrono>

#include "core/message.h"
#include "core/program_state.h"
#include "core/status_sink.h"
#include "link/tcp_connection.h"
#include "netadmin/net_monitor_messages.h"
#include "netadmin/reading_lamps.h"

using namespace net_monitor_messages;

NetMonitor::NetMonitor(SharedValue<QString>* status, StatusSink* observer,
                       LinkManager::SettingsSource settings)
    : m_links(std::move(settings)) {
    m_links.useStores(status, nullptr);
    m_links.setObserver(observer);
}

NetMonitor::~NetMonitor() {
    StopAndJoin();
}

bool NetMonitor::Start(std::uint32_t printerIp) {
    const sockaddr_in address = MakeSocketAddress(kConfigPort, printerIp);
    return startThread([this, address] { MonitorThread(address); }, false);
}

bool NetMonitor::StartLinkPoll(LinkManager& links) {
    return startThread([this, &links] { LinkPollThread(&links); }, true);
}

bool NetMonitor::startThread(const std::function<void()>& body, bool pollsLink) {
    std::lock_guard lock(m_threadMutex);
    if (m_run.load() && m_alive.load()) {
        return false;
    }
    if (m_thread.joinable()) {
        m_thread.join();  // a stopped thread ends within moments
    }
    m_cancel.clear();
    m_run = true;
    m_alive = true;
    m_pollsLink = pollsLink;
    m_thread = std::thread(body);
    return true;
}

void NetMonitor::Stop() {
    m_run = false;
    m_cancel.raise();
}

void NetMonitor::StopAndJoin() {
    Stop();
    std::lock_guard lock(m_threadMutex);
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

LampStates NetMonitor::lamps() const {
    std::lock_guard lock(m_sinkMutex);
    return m_lamps;
}

void NetMonitor::setLampSink(LampSink* sink) {
    std::lock_guard lock(m_sinkMutex);
    m_sink = sink;
}

void NetMonitor::removeLampSink(LampSink* sink) {
    std::lock_guard lock(m_sinkMutex);
    if (m_sink == sink) {
        m_sink = nullptr;
    }
}

void NetMonitor::showLamps(const LampStates& lamps) {
    std::lock_guard lock(m_sinkMutex);
    m_lamps = lamps;
    if (m_sink) {
        m_sink->showLamps(lamps);
    }
}

bool NetMonitor::pause(int milliseconds) {
    return SleepUnlessCancelled(std::chrono::milliseconds(milliseconds), &m_cancel);
}

void NetMonitor::report(const QString& text, bool show) {
    m_links.setStatus(text);
    if (show) {
        m_links.showStatus();
    }
}

void NetMonitor::MonitorThread(sockaddr_in address) {
    const Bytes request = StatusRequest();
    TcpConnection connection(&m_cancel);
    int retries = 0;
    while (m_run) {
        LampStates shown = lamps();
        shown[kLampOnline] = Lamp::Green;
        showLamps(shown);
        if (!connection.connected(address, timeval{1, 0})) {
            showLamps(AllLamps(Lamp::Black));
            pause(1000);
            continue;
        }
        report(Text(kConnected, m_links.chinese()), true);
        showLamps(AllLamps(Lamp::Green));
        while (m_run) {
            if (!connection.send(request)) {
                connection.close();
                shown = AllLamps(Lamp::Green);
                shown[kLampOnline] = Lamp::Red;
                showLamps(shown);
                m_printerStatus = 0;
                break;
            }
            pause(100);
            std::uint8_t reply[kReplyBufferSize] = {};
            const int received = connection.receive(reply, kReplyBufferSize);
            if (received <= 0) {
                if (++retries == kEmptyReceivesBeforeReconnect) {
                    retries = 0;
                    connection.close();
                    m_printerStatus = 0;
                    shown = AllLamps(Lamp::Black);
                    shown[kLampOnline] = Lamp::Red;
                    showLamps(shown);
                    break;
                }
                pause(200);
                continue;
            }
            const std::uint32_t value = StatusValue(reply, received);
            retries = 0;
            if (value != 0) {  // a zero reply keeps the status received before
                m_printerStatus = value;
            }
            showLamps(LampsForStatus(m_printerStatus));
            pause(100);
        }
    }
    m_printerStatus = 0;
    showLamps(AllLamps(Lamp::Black));
    connection.close();
    report(Text(kQuit, m_links.chinese()), true);
    m_alive = false;
}

void NetMonitor::LinkPollThread(LinkManager* links) {
    while (m_run) {
        const StatusReading reading = links->readStatus(kLinkAnswerBound);
        if (!m_run) {
            break;
        }
        showLamps(LampsForReading(reading));
        pause(kLinkPollPauseMs);
    }
    showLamps(AllLamps(Lamp::Black));
    m_alive = false;
}
