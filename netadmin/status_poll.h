#pragma once

// One status poll of a network printer, as the monitor makes them: connect to the
// configuration port, then up to five requests until one is answered.

#include <cstdint>
#include <optional>

#include "link/tcp_connection.h"
#include "netadmin/printer_status.h"

struct StatusPoll {
    bool connected = false;
    std::optional<std::uint32_t> status;  // empty: no answer to five requests
    // The lamps the monitor shows for this outcome.
    LampStates lamps() const;
};

// A raised stop (may be null) cuts the connect and the waits short; the poll then has no status.
StatusPoll PollPrinterStatus(std::uint32_t printerIp, const CancelSignal* stop = nullptr);

// The requests of one poll on a connection already made to the configuration port (closed
// afterwards).
StatusPoll PollConnectedPrinter(TcpConnection connection, const CancelSignal* stop = nullptr);
