#pragma once

// One way to the printer: a TCP connection, a serial port, a parallel port or a USB printer.
// A link owns its handle. Every wait inside open and write watches the cancel signal the link
// was given, so another thread can cut it short; the links of one manager share one signal.

#include <cstdint>

#include "link/cancel_signal.h"
#include "link/link_settings.h"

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

    // Cuts short whatever this link (and every link sharing its signal) is waiting for.
    void cancel() { m_cancel.raise(); }

protected:
    const CancelSignal* cancelSignal() const { return &m_cancel; }

private:
    CancelSignal& m_cancel;
};
