#include "link/usb_link.h"

#include "link/usb_printer.h"

bool UsbLink::open(const LinkSettings&) {
    if (m_handle == nullptr) {
        m_handle = UsbOpen();
    }
    return isOpen();
}

bool UsbLink::write(const std::uint8_t* bytes, std::int64_t count) {
    // Discarding pending data first, as the serial ports do; nothing waits in a queue here.
    UsbPurge(m_handle);
    return UsbWrite(m_handle, bytes, count, cancelSignal()) != 0;
}

void UsbLink::close() {
    UsbClose(m_handle);
    m_handle = nullptr;
}
