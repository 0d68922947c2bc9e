#pragma once

// Small helpers shared by the USB tests.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <mutex>

#include "core/status_sink.h"
#include "link/usb_printer.h"
#include "usb_testbed.h"

// Every USB test needs the umockdev preload library in the process.
#define REQUIRE_UMOCKDEV() \
    ASSERT_TRUE(UsbTestbed::InMockEnvironment()) << "run the USB tests under umockdev-wrapper"

using UsbHandlePtr = std::unique_ptr<UsbPrinterHandle, decltype(&UsbClose)>;
inline UsbHandlePtr OpenUsbPrinter() {
    return UsbHandlePtr(UsbOpen(), &UsbClose);
}

// Bytes that show where each one belongs.
inline QByteArray Pattern(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    }
    return bytes;
}

inline int Write(UsbPrinterHandle* handle, const QByteArray& bytes,
                 const CancelSignal* cancel = nullptr) {
    return UsbWrite(handle, reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size(),
                    cancel);
}

// A printer with one printer-class interface: bulk OUT 0x01, bulk IN 0x82, bound to the kernel's
// printer driver as it is on arrival.
inline UsbDeviceInfo PrinterInfo(std::uint16_t vendorId, std::uint16_t productId = 0x5743,
                                 QString serial = QString()) {
    UsbDeviceInfo info;
    info.vendorId = vendorId;
    info.productId = productId;
    info.serial = serial;
    info.interfaces.push_back(UsbInterfaceInfo{7, 0x01, 0x82, "usblp"});
    return info;
}

// A device of another kind that could be opened and written to just as well.
inline UsbDeviceInfo OtherDeviceInfo(std::uint16_t vendorId, std::uint16_t productId = 0xc52b) {
    UsbDeviceInfo info;
    info.vendorId = vendorId;
    info.productId = productId;
    info.interfaces.push_back(UsbInterfaceInfo{0xFF, 0x01, 0x81});
    return info;
}

// Stands in for the main window: records what reaches the status line.
class StatusRecorder : public StatusSink {
public:
    void showStatusText(const QString& text) override {
        std::lock_guard lock(m_mutex);
        m_shown << text;
    }
    QStringList shown() const {
        std::lock_guard lock(m_mutex);
        return m_shown;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_shown;
};
