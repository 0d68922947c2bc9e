#include "link/link_manager.h"

#include "core/line_breaks.h"
#include "core/message.h"
#include "core/program_state.h"
#include "core/status_sink.h"
#include "link/link_messages.h"

using namespace link_messages;

namespace {

// The last status text set on this thread, and by which manager.
thread_local const LinkManager* t_statusManager = nullptr;
thread_local QString t_status;

}  // namespace

LinkManager::LinkManager(SettingsSource settings) : m_settings(std::move(settings)) {
    m_ownPrinterAddress.set(MakeSocketAddress(kPrintPort));
}

LinkManager::~LinkManager() {
    shutDown();
    if (t_statusManager == this) {
        t_statusManager = nullptr;  // a later manager at this address starts afresh
    }
}

void LinkManager::useStores(SharedValue<QString>* status,
                            SharedValue<sockaddr_in>* printerAddress) {
    m_status = status ? status : &m_ownStatus;
    m_printerAddress = printerAddress ? printerAddress : &m_ownPrinterAddress;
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
    if (stillWanted && !stillWanted()) {
        return SendOutcome::Cancelled;
    }
    // One snapshot for the whole operation: the link opened is the link written.
    const LinkSettings settings = m_settings();
    SendOutcome outcome = SendOutcome::Failed;
    if (count >= 0 && (count == 0 || bytes != nullptr) && openSelected(settings) != 0) {
        outcome = write(settings, bytes, count);
    }
    return outcome != SendOutcome::Sent && m_cancel.isRaised() ? SendOutcome::Cancelled : outcome;
}

int LinkManager::openSelected(const LinkSettings& settings) {
    const auto text = [&](const Message& message) { return Text(message, settings.chinese); };
    switch (settings.portType) {
        case PORT_LPT:
            if (!m_parallel.open(settings)) {
                setStatus(settings.lptName + text(kLptInvalid));
                return 0;
            }
            return 1;
        case PORT_COM:
            if (!m_serial.open(settings)) {
                setStatus(settings.comName + text(kComInvalid));
                return 0;
            }
            return 1;
        case PORT_USB:
            if (!m_usb.open(settings)) {
                setStatus(text(kUsbOpenFailed));
                return 0;
            }
            return 1;
        case PORT_NET:
            return connectNetwork(settings);
        default:
            return 1;
    }
}

// The network link is always closed and connected again, to the address of this moment.
int LinkManager::connectNetwork(const LinkSettings& settings) {
    const bool connected = m_network.open(settings);
    m_printerAddress->set(m_network.address());
    setStatus(Text(connected ? kNetConnected : kNetConnectFailed, settings.chinese));
    return connected ? 1 : 0;
}

SendOutcome LinkManager::write(const LinkSettings& settings, const std::uint8_t* bytes,
                               std::int64_t count) {
    const auto text = [&](const Message& message) { return Text(message, settings.chinese); };
    switch (settings.portType) {
        case PORT_LPT: {
            // A failed parallel write leaves the port open: the printer may only be busy.
            const bool ok = m_parallel.write(bytes, count);
            setStatus(settings.lptName + text(ok ? kLptSent : kLptSendFailed));
            return ok ? SendOutcome::Sent : SendOutcome::Failed;
        }
        case PORT_COM:
            if (m_serial.write(bytes, count)) {
                setStatus(settings.comName + text(kComSent));
                return SendOutcome::Sent;
            }
            setStatus(settings.comName + text(kComSendFailed));
            m_serial.close();
            return SendOutcome::Failed;
        case PORT_USB:
            if (m_usb.write(bytes, count)) {
                setStatus(text(kUsbSent));
                return SendOutcome::Sent;
            }
            setStatus(text(kUsbSendFailed));
            m_usb.close();
            return SendOutcome::Failed;
        case PORT_NET:
            return writeNetwork(settings, bytes, count);
        default:
            return SendOutcome::Failed;
    }
}

SendOutcome LinkManager::writeNetwork(const LinkSettings& settings, const std::uint8_t* bytes,
                                      std::int64_t count) {
    if (m_network.write(bytes, count)) {
        setStatus(Text(kNetSent, settings.chinese));
        pause(25);
        return SendOutcome::Sent;
    }
    m_network.close();
    setStatus(Text(kNetSendFailed, settings.chinese));
    // One reconnect and resend; its result is not reported, the caller sees the failure and
    // the connection message.
    if (pause(50) && connectNetwork(settings) == 1) {
        m_network.write(bytes, count);
    }
    pause(25);
    return SendOutcome::Failed;
}

void LinkManager::CloseAllLinks() {
    Hold held(*this);
    closeAllHeld();
}

void LinkManager::closeAllHeld() {
    m_serial.close();
    m_parallel.close();
    m_usb.close();
    m_network.close();
}
