#pragma once

// The printer's address, kept in one place. The printer-address field (control 1011) writes
// what it shows into entry() on every edit; the window's link manager connects to that, and the
// monitor reads it from here. The socket address itself (port 9100, network byte order) is the
// one last connected to or loaded at start-up: the settings file keeps that one at exit, not
// whatever the field shows by then.

#include <netinet/in.h>

#include <atomic>
#include <cstdint>

#include "core/shared_value.h"

class PrinterAddress : public SharedValue<sockaddr_in> {
public:
    using SharedValue::SharedValue;
    using SharedValue::operator=;

    // What the printer-address field shows, host byte order; any thread may read it.
    std::uint32_t entry() const { return m_entry.load(); }
    void setEntry(std::uint32_t hostOrder) { m_entry = hostOrder; }

private:
    std::atomic<std::uint32_t> m_entry{0};
};
