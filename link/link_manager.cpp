#include "link/link_manager.h"

#include "core/line_breaks.h"
#include "core/program_state.h"
#include "core/status_sink.h"
#include "link/link_messages.h"

namespace {

// The last status text set on this thread, and by which manager.
thread_local const LinkManager* t_statusManager = nullptr;
thread_local QString t_status;
// The stop scope's question on this thread, or null.
thread_local const std::function<bool()>* t_stillWanted = nullptr;

// Asks the send's own question, else the thread's stop scope.
bool StillWanted(const std::function<bool()>& stillWanted) {
    if (stillWanted) {
        return stillWanted();
    }
    return t_stillWanted == nullptr || (*t_stillWanted)();
}

}  // namespace

LinkManager::StopScope::StopScope(const std::function<bool()>& stillWanted) {
    t_stillWanted = stillWanted ? &stillWanted : nullptr;
}

LinkManager::StopScope::~StopScope() {
    t_stillWanted = nullptr;
}

LinkManager::LinkManager(SettingsSource settings) : m_settings(std::move(settings)) {}

LinkManager::~LinkManager() {
    shutDown();
    if (t_statusManager == this) {
        t_statusManager = nullptr;  // a later manager at this address starts afresh
    }
}

void LinkManager::useStores(SharedValue<QString>* status,
                            SharedValue<sockaddr_in>* printerAddress) {
    m_status = status ? status : &m_ownStatus;
    m_printerAddress = printerAddress;
}

LinkManager::Hold::Hold(LinkManager& manager) : m_manager(manager) {
    {
        std::lock_guard guard(manager.m_cancelMutex);
        ++manager.m_waitingHolders;
        manager.m_cancel.raise();
    }
    m_lock = std::unique_lock(manager.m_mutex);
    std::lock_guard guard(manager.m_cancelMutex);
    if (--manager.m_waitingHolders == 0 && !manager.m_shutDown) {
        manager.m_cancel.clear();
    }
}

void LinkManager::shutDown() {
    {
        std::lock_guard guard(m_cancelMutex);
        m_shutDown = true;
        m_cancel.raise();
    }
    std::lock_guard lock(m_mutex);
    closeAllHeld();
}

// Status texts carry port names that may come from a hand-edited file or the command line; a
// status is always one line, in the window's status line and in the command-line tool's output.
void LinkManager::setStatus(const QString& text) {
    const QString line = OneLine(text);
    m_status->set(line);
    t_statusManager = this;
    t_status = line;
}

QString LinkManager::ownStatus() const {
    return t_statusManager == this ? t_status : status();
}

void LinkManager::adoptOwnStatus(const QString& text) const {
    t_statusManager = this;
    t_status = text;
}

void LinkManager::showStatus() const {
    if (StatusSink* observer = m_observer.load()) {
        observer->showStatusText(ownStatus());
    }
}

void LinkManager::ReadPrinterAddress(sockaddr_in& address) const {
    SetHostAddress(address, m_settings().printerAddress);
}

bool LinkManager::pause(int milliseconds) const {
    return SleepUnlessCancelled(std::chrono::milliseconds(milliseconds), &m_cancel);
}

int LinkManager::OpenSelectedPort() {
    std::lock_guard lock(m_mutex);
    return openSelected(m_settings());
}

int LinkManager::SendToPrinter(const std::uint8_t* bytes, std::int64_t count) {
    return send(bytes, count) == SendOutcome::Sent ? 1 : 0;
}

SendOutcome LinkManager::send(const std::uint8_t* bytes, std::int64_t count,
                              const std::function<bool()>& stillWanted) {
    if (StatusSink* observer = m_observer.load()) {
        observer->showBusyCursor();
    }
    std::lock_guard lock(m_mutex);
    if (!StillWanted(stillWanted)) {
        return SendOutcome::Cancelled;
    }
    // One snapshot for the whole operation: the link opened is the link written.
    const LinkSettings settings = m_settings();
    SendOutcome outcome = SendOutcome::Failed;
    Link* link = linkFor(settings.portType);
    if (link == nullptr) {
        setStatus(Text(link_messages::kNoLinkChosen, settings.chinese).arg(settings.portType));
    }
    if (link != nullptr && count >= 0 && (count == 0 || bytes != nullptr) &&
        open(*link, settings)) {
        outcome = write(*link, settings, bytes, count);
    }
    return outcome != SendOutcome::Sent && m_cancel.isRaised() ? SendOutcome::Cancelled : outcome;
}

StatusReading LinkManager::readStatus(std::chrono::milliseconds bound) {
    std::lock_guard lock(m_mutex);
    StatusReading reading;
    if (!StillWanted({})) {
        return reading;
    }
    const LinkSettings settings = m_settings();
    Link* link = linkFor(settings.portType);
    if (link == nullptr || !open(*link, settings)) {
        return reading;
    }
    reading.opened = true;
    for (std::uint8_t n = 1; n <= 4; ++n) {
        reading.realTime[n - 1] = link->askStatus(RealTimeStatusRequest(n), bound);
        if (!reading.realTime[0] || m_cancel.isRaised()) {
            break;
        }
    }
    if (!reading.realTime[0]) {
        link->readStatusLines(reading);  // the fallback of a port that does not read back
    }
    return reading;
}

Link* LinkManager::linkFor(int portType) const {
    static_assert(PORT_LPT == 0 && PORT_COM == 1 && PORT_USB == 2 && PORT_NET == 3);
    const auto index = static_cast<std::size_t>(portType);
    return index < m_links.size() ? m_links[index] : nullptr;
}

// A port type without a link has nothing to open.
int LinkManager::openSelected(const LinkSettings& settings) {
    Link* link = linkFor(settings.portType);
    return link == nullptr || open(*link, settings) ? 1 : 0;
}

bool LinkManager::open(Link& link, const LinkSettings& settings) {
    const bool opened = link.open(settings);
    if (const auto peer = link.peerAddress(); peer && m_printerAddress) {
        m_printerAddress->set(*peer);
    }
    const QString text =
        link.statusText(opened ? LinkEvent::Opened : LinkEvent::OpenFailed, settings);
    if (!text.isEmpty()) {
        setStatus(text);
    }
    return opened;
}

SendOutcome LinkManager::write(Link& link, const LinkSettings& settings, const std::uint8_t* bytes,
                               std::int64_t count) {
    const int settle = link.settleMilliseconds();
    if (link.write(bytes, count)) {
        setStatus(link.statusText(LinkEvent::Sent, settings));
        if (settle > 0) {
            pause(settle);
        }
        return SendOutcome::Sent;
    }
    const FailedWrite after = link.afterFailedWrite();
    if (after != FailedWrite::KeepOpen) {
        link.close();
    }
    setStatus(link.statusText(LinkEvent::SendFailed, settings));
    // One reconnect and resend; the caller sees the failure either way. A resend that fails
    // too leaves its reason as the status, not the connection message of the reconnect.
    if (after == FailedWrite::ReconnectAndResend && pause(50) && open(link, settings) &&
        !link.write(bytes, count)) {
        link.close();
        setStatus(link.statusText(LinkEvent::SendFailed, settings));
    }
    if (settle > 0) {
        pause(settle);
    }
    return SendOutcome::Failed;
}

void LinkManager::CloseAllLinks() {
    Hold held(*this);
    closeAllHeld();
}

bool LinkManager::CloseAllLinksIfIdle() {
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        return false;
    }
    closeAllHeld();
    return true;
}

void LinkManager::closeAllHeld() {
    for (Link* link : m_links) {
        link->close();
    }
}
