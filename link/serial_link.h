#pragma once

// The serial link: a serial port opened by name at the chosen speed and framing, kept open
// between sends.

#include <QString>

#include "link/device_io.h"
#include "link/link.h"

class SerialLink : public Link {
public:
    using Link::Link;
    ~SerialLink() override { close(); }

    // Opens the settings' serial port if none is open; an open port stays as it is.
    bool open(const LinkSettings& settings) override;
    bool write(const std::uint8_t* bytes, std::int64_t count) override;
    void close() override;
    bool isOpen() const override { return m_fd != INVALID_HANDLE; }
    QString statusText(LinkEvent event, const LinkSettings& settings) const override;
    std::optional<std::uint8_t> askStatus(const Bytes& request,
                                          std::chrono::milliseconds bound) override;

    // Changes the open port's speed or flow control; false when closed or refused.
    bool setBaudRate(int rate);
    bool setFlowControl(int listIndex);

private:
    int m_fd = INVALID_HANDLE;
};
