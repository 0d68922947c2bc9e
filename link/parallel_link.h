#pragma once

// The parallel link: a parallel port opened by name and kept open between sends.

#include "link/device_io.h"
#include "link/link.h"

class ParallelLink : public Link {
public:
    using Link::Link;
    ~ParallelLink() override { close(); }

    // Opens the settings' parallel port if none is open; an open port stays as it is.
    bool open(const LinkSettings& settings) override;
    bool write(const std::uint8_t* bytes, std::int64_t count) override;
    void close() override;
    bool isOpen() const override { return m_fd != INVALID_HANDLE; }
    QString statusText(LinkEvent event, const LinkSettings& settings) const override;
    // A failed write leaves the port open: the printer may only be busy.
    FailedWrite afterFailedWrite() const override { return FailedWrite::KeepOpen; }
    // A parallel port does not read back: its status lines are what it says.
    void readStatusLines(StatusReading& reading) override;

private:
    int m_fd = INVALID_HANDLE;
};
