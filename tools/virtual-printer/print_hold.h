#pragma once

// The print data a printer keeps in its buffer while it cannot print, and the real-time
// commands it still answers from the bytes as they arrive. The buffer is bounded: when it is
// full the connections are not read, as a printer's busy line or a full TCP window would stop
// the host.

#include <cstdint>
#include <deque>
#include <vector>

#include "core/bytes.h"
#include "tools/virtual-printer/printer_conditions.h"
#include "tools/virtual-printer/printer_event.h"

inline constexpr std::size_t kPrintBufferBytes = 64 * 1024;

class PrintHold {
public:
    struct Chunk {
        std::uint64_t connection = 0;
        Bytes bytes;
    };

    // Keeps the bytes (all of them: a read is never split) and answers the real-time status
    // requests among them now, from the conditions; the replies are returned, the events added.
    Bytes hold(std::uint64_t connection, const std::uint8_t* data, std::size_t size,
               const PrinterConditions& conditions, std::vector<PrinterEvent>& events);
    bool empty() const { return m_chunks.empty(); }
    bool full() const { return m_size >= kPrintBufferBytes; }
    std::size_t size() const { return m_size; }
    // Everything held, oldest first; the hold is empty after.
    std::deque<Chunk> take();

private:
    std::deque<Chunk> m_chunks;
    std::size_t m_size = 0;
    Bytes m_tail;  // the start of a real-time command cut off by the end of a read
};
