#pragma once

// The USB link: the first known USB printer, kept open between sends.

#include "link/link.h"

struct UsbPrinterHandle;

class UsbLink : public Link {
public:
    using Link::Link;
    ~UsbLink() override { close(); }

    // Opens the first known USB printer if none is open.
    bool open(const LinkSettings& settings) override;
    bool write(const std::uint8_t* bytes, std::int64_t count) override;
    void close() override;
    bool isOpen() const override { return m_handle != nullptr; }
    QString statusText(LinkEvent event, const LinkSettings& settings) const override;
    // The answer comes on the bulk IN endpoint; a printer without one gives its port status.
    std::optional<std::uint8_t> askStatus(const Bytes& request,
                                          std::chrono::milliseconds bound) override;
    void readStatusLines(StatusReading& reading) override;

private:
    UsbPrinterHandle* m_handle = nullptr;
    bool m_busy = false;  // the last open found the printer held by another program
};
