#include "link/usb_link.h"

#include "link/link_messages.h"
#include "link/usb_printer.h"

using namespace link_messages;

bool UsbLink::open(const LinkSettings&) {
    if (m_handle == nullptr) {
        m_handle = UsbOpen(&m_busy);
    }
    return isOpen();
}

bool UsbLink::write(const std::uint8_t* bytes, std::int64_t count) {
    // Discarding pending data first, as the serial ports do; nothing waits in a queue here.
    UsbPurge(m_handle);
    return UsbWrite(m_handle, bytes, count, cancelSignal()) != 0;
}

std::optional<std::uint8_t> UsbLink::askStatus(const Bytes& request,
                                               std::chrono::milliseconds bound) {
    return UsbAskStatus(m_handle, request, bound, cancelSignal());
}

void UsbLink::readStatusLines(StatusReading& reading) {
    reading.lines = UsbPortStatus(m_handle);
}

void UsbLink::close() {
    UsbClose(m_handle);
    m_handle = nullptr;
}

QString UsbLink::statusText(LinkEvent event, const LinkSettings& settings) const {
    // A successful open leaves no text.
    static constexpr LinkEventTexts kTexts = {nullptr, &kUsbOpenFailed, &kUsbSent, &kUsbSendFailed};
    if (event == LinkEvent::OpenFailed && m_busy) {
        return Text(kUsbHeldElsewhere, settings.chinese);
    }
    return EventText(kTexts, event, settings.chinese);
}
