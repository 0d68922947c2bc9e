#pragma once

// Every send to the printer goes through a link manager: the selected link is opened on demand
// (the network link is connected anew for every send), the bytes are written whole, and the
// result text is kept as the manager's status for the caller to show or not.
//
// Each manager owns its four links and is independent of every other: the main window has one,
// the command-line tool builds its own, and so can any feature that needs a connection of its
// own. The settings of an operation are taken once, when it starts, from the manager's settings
// source. An operation runs on the caller's thread; operations of one manager are serialised.
// Closing links, changing the port or shutting down first cancels what is in flight, so no
// caller waits long behind another thread's connect or write.

#include <netinet/in.h>

#include <QString>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>

#include "core/bytes.h"
#include "core/shared_value.h"
#include "link/cancel_signal.h"
#include "link/link_settings.h"
#include "link/parallel_link.h"
#include "link/serial_link.h"
#include "link/tcp_link.h"
#include "link/usb_link.h"

class StatusSink;

enum class SendOutcome { Sent, Failed, Cancelled };

class LinkManager {
public:
    using SettingsSource = std::function<LinkSettings()>;

    explicit LinkManager(SettingsSource settings);
    // Shuts down: cancels what is in flight and closes every link.
    ~LinkManager();
    LinkManager(const LinkManager&) = delete;
    LinkManager& operator=(const LinkManager&) = delete;

    // Where the status text and the address of the last network connect are kept. By default
    // the status is the manager's own and the address is not kept; the window's manager keeps
    // them in its state's strStatus and addrPrinter. Set before the first operation.
    void useStores(SharedValue<QString>* status, SharedValue<sockaddr_in>* printerAddress);

    // Told when an operation starts (busy cursor) and given the status by showStatus().
    // May be null. Set before the first operation or while none runs.
    void setObserver(StatusSink* observer) { m_observer = observer; }
    // Where the results of operations on these links are shown; null: nowhere.
    StatusSink* observer() const { return m_observer.load(); }

    // Opens the selected link if needed, writes the bytes as they are and sets the status.
    // Nonzero on success.
    int SendToPrinter(const std::uint8_t* bytes, std::int64_t count);
    int SendToPrinter(const Bytes& bytes) {
        return SendToPrinter(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    }
    // The same, telling a send cut short by a port change or close apart from a failure.
    // stillWanted (may be empty) is asked once the send has the links to itself: a worker
    // that waited behind other sends does not send bytes its user has stopped meanwhile
    // (nothing is sent, and the outcome is Cancelled).
    SendOutcome send(const std::uint8_t* bytes, std::int64_t count,
                     const std::function<bool()>& stillWanted = {});
    SendOutcome send(const Bytes& bytes, const std::function<bool()>& stillWanted = {}) {
        return send(bytes.data(), static_cast<std::int64_t>(bytes.size()), stillWanted);
    }

    // While one lives on a thread, every send and status reading that thread starts through a
    // link manager first asks `stillWanted`, and when it says no does nothing (Cancelled, an
    // unopened reading): a job of several sends that its user stopped ends at the send in
    // flight. The function must outlive the scope; scopes do not nest.
    class StopScope {
    public:
        explicit StopScope(const std::function<bool()>& stillWanted);
        ~StopScope();
        StopScope(const StopScope&) = delete;
        StopScope& operator=(const StopScope&) = delete;
    };

    // Reads the printer's real-time status over the selected link as one operation (never
    // between the bytes of a send): the four requests, each answer awaited up to `bound`, then
    // the port's status lines when the first got no answer. A printer silent to the first request
    // is not asked the others.
    StatusReading readStatus(std::chrono::milliseconds bound = std::chrono::milliseconds(500));

    // Makes the selected link usable: 1 ready, 0 failed (the reason in the status).
    int OpenSelectedPort();

    // Cancels what is in flight, then closes the serial, parallel and USB links and the
    // network connection.
    void CloseAllLinks();
    // The same unless an operation is in flight: then nothing is closed and false returned (a
    // release that must not cut a send short).
    bool CloseAllLinksIfIdle();

    // Puts the settings' printer address into the address part of `address`.
    void ReadPrinterAddress(sockaddr_in& address) const;

    // The current settings, as the next operation would take them.
    LinkSettings settings() const { return m_settings(); }
    // The language of the settings: the one the manager's users show their texts in.
    bool chinese() const { return m_settings().chinese; }

    // The status: the last text any operation of this manager left.
    QString status() const { return m_status->get(); }
    void setStatus(const QString& text);
    // The last text an operation on the calling thread left; the status when there is none.
    // Another thread's send may have replaced the status in the meantime, and a caller shows
    // the result of its own operation, not that one.
    QString ownStatus() const;
    // The status of an operation that another thread ran on this one's behalf: ownStatus()
    // gives it on this thread, and the shared status stays as it is.
    void adoptOwnStatus(const QString& text) const;
    // Hands ownStatus() to the observer.
    void showStatus() const;

    // Exclusive use of the links: cancels the operation in flight, then keeps every other
    // operation out until it is destroyed. For changes of port, name or options that must not
    // interleave with a send.
    class Hold {
    public:
        explicit Hold(LinkManager& manager);
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        SerialLink& serial() { return m_manager.m_serial; }
        ParallelLink& parallel() { return m_manager.m_parallel; }
        UsbLink& usb() { return m_manager.m_usb; }
        TcpLink& network() { return m_manager.m_network; }

    private:
        LinkManager& m_manager;
        std::unique_lock<std::recursive_mutex> m_lock;
    };
    [[nodiscard]] Hold hold() { return Hold(*this); }

    // Cancels what is in flight and refuses every later operation; closes every link. For the
    // end of the program.
    void shutDown();

private:
    // The link of a port type; null for a type without one.
    Link* linkFor(int portType) const;
    int openSelected(const LinkSettings& settings);
    bool open(Link& link, const LinkSettings& settings);
    SendOutcome write(Link& link, const LinkSettings& settings, const std::uint8_t* bytes,
                      std::int64_t count);
    void closeAllHeld();
    bool pause(int milliseconds) const;

    SettingsSource m_settings;
    SharedValue<QString> m_ownStatus;
    SharedValue<QString>* m_status = &m_ownStatus;
    SharedValue<sockaddr_in>* m_printerAddress = nullptr;
    std::atomic<StatusSink*> m_observer{nullptr};

    std::recursive_mutex m_mutex;  // held for one whole operation
    CancelSignal m_cancel;
    std::mutex m_cancelMutex;  // pairs a holder's raise with the last holder's clear
    int m_waitingHolders = 0;  // under m_cancelMutex
    bool m_shutDown = false;   // under m_cancelMutex

    TcpLink m_network{m_cancel};
    SerialLink m_serial{m_cancel};
    ParallelLink m_parallel{m_cancel};
    UsbLink m_usb{m_cancel};
    // Indexed by PortType.
    const std::array<Link*, 4> m_links{&m_parallel, &m_serial, &m_usb, &m_network};
};
