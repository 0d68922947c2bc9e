#pragma once

// One way to the printer: a TCP connection, a serial port, a parallel port or a USB printer.
// A link owns its handle. Every wait inside open and write watches the cancel signal the link
// was given, so another thread can cut it short; the links of one manager share one signal.
//
// The link manager drives every link the same way through this interface; what differs between
// links (their status texts, what a failed write leaves behind, the address of a network peer)
// each link says for itself.

#include <netinet/in.h>

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

#include "core/message.h"
#include "link/cancel_signal.h"
#include "link/link_settings.h"
#include "link/status_reading.h"

// The moments of an operation that may leave a status text.
enum class LinkEvent { Opened, OpenFailed, Sent, SendFailed };

// What the manager does with a link after a write failed.
enum class FailedWrite {
    KeepOpen,           // the printer may only be busy
    Close,              // opened again by the next operation
    ReconnectAndResend  // closed, connected once more and the bytes sent again, unreported
};

// A link's status texts, one per LinkEvent (null: the status stays).
using LinkEventTexts = const Message* const[4];

// The text for an event from such a table, after a prefix (a port name); empty when none.
inline QString EventText(LinkEventTexts& texts, LinkEvent event, bool chinese,
                         const QString& prefix = {}) {
    const Message* text = texts[static_cast<int>(event)];
    return text ? prefix + Text(*text, chinese) : QString();
}

class Link {
public:
    explicit Link(CancelSignal& cancel) : m_cancel(cancel) {}
    virtual ~Link() = default;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Makes the link usable with these settings; true when it is open afterwards.
    virtual bool open(const LinkSettings& settings) = 0;
    // Writes every byte within the link's own time bound; false on failure, time-out or cancel.
    virtual bool write(const std::uint8_t* bytes, std::int64_t count) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // The status text an event leaves, in the settings' language; empty: the status stays.
    virtual QString statusText(LinkEvent event, const LinkSettings& settings) const = 0;
    virtual FailedWrite afterFailedWrite() const { return FailedWrite::Close; }
    // How long the printer is given after a send before the next operation; 0: none.
    virtual int settleMilliseconds() const { return 0; }
    // The peer address of the last open, for links that have one.
    virtual std::optional<sockaddr_in> peerAddress() const { return std::nullopt; }

    // Sends a real-time status request on the open link and waits up to `bound` for its
    // one-byte answer; empty when nothing came, or for a link that cannot read back.
    virtual std::optional<std::uint8_t> askStatus(const Bytes& /*request*/,
                                                  std::chrono::milliseconds /*bound*/) {
        return std::nullopt;
    }
    // Fills in the port's status lines, for links whose port has them.
    virtual void readStatusLines(StatusReading& /*reading*/) {}

    // Cuts short whatever this link (and every link sharing its signal) is waiting for.
    void cancel() { m_cancel.raise(); }

protected:
    const CancelSignal* cancelSignal() const { return &m_cancel; }

private:
    CancelSignal& m_cancel;
};
