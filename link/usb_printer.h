#pragma once

// A USB receipt printer reached as a raw USB device through libusb: the first present device
// with a known vendor ID is opened, one of its interfaces claimed, and bytes go to that
// interface's bulk OUT endpoint.

#include <QStringList>
#include <chrono>
#include <cstdint>
#include <optional>

#include "core/bytes.h"

#include "link/cancel_signal.h"
#include "link/usb_device_path.h"

struct UsbPrinterHandle;  // one open printer

// Opens the first present USB printer. Devices are looked at in libusb's enumeration order,
// root hubs left out, at most 20 of them; the first whose device path passes UsbVidMatches is
// the one, and if it cannot be opened no other is tried. Opening claims the printer-class
// interface (else the vendor-class one) that has a bulk OUT endpoint, as ChooseUsbInterface
// decides from the kernel drivers bound there: the kernel's printer driver is detached, any
// other bound driver (a serial bridge's, another program's claim) leaves the device unopened.
// nullptr when any of that fails; busy (may be null) then says whether the printer was there but
// held by another driver or program.
UsbPrinterHandle* UsbOpen(bool* busy = nullptr);

// Bytes handed to one libusb transfer at most; longer writes go out in pieces of this size.
inline constexpr std::int64_t kUsbWriteChunkBytes = 64 * 1024;

// Writes all the bytes to the bulk OUT endpoint, in as many transfers as the device needs.
// Nonzero when every byte is out; 0 for a null handle, a negative count, a device that is gone
// or stalls, a write not done in time (the whole write is allowed 2 s plus 1 ms per byte), or
// cancel (may be null) raised by another thread, which ends the write within about 100 ms. A
// failed write may have sent some of the bytes. Writing no bytes succeeds on an open handle and
// puts nothing on the bus.
int UsbWrite(UsbPrinterHandle* handle, const std::uint8_t* bytes, std::int64_t count,
             const CancelSignal* cancel = nullptr);

// Writes a real-time status request and reads the bulk IN endpoint until a status byte comes
// or the bound passes; empty without an IN endpoint, on failure or cancel.
std::optional<std::uint8_t> UsbAskStatus(UsbPrinterHandle* handle, const Bytes& request,
                                         std::chrono::milliseconds bound,
                                         const CancelSignal* cancel = nullptr);

// The printer class GET_PORT_STATUS byte (paper empty, select, not error); empty when the
// device refuses it.
std::optional<std::uint8_t> UsbPortStatus(UsbPrinterHandle* handle);

// Discarding pending data, as the serial ports do before a write. Writes here are synchronous
// and nothing waits in a queue, so there is nothing to discard: this does nothing.
void UsbPurge(UsbPrinterHandle* handle);

// Releases the interface (a kernel driver detached on opening gets it back), closes the device and
// frees the handle. Nothing for nullptr.
void UsbClose(UsbPrinterHandle* handle);

// The device paths of every present USB device with a known vendor ID, in enumeration order
// (for listing; opening still takes the first of at most 20 devices).
QStringList KnownUsbPrinterPaths();

// Their device nodes (/dev/bus/usb/BBB/DDD), in the same order.
QStringList KnownUsbPrinterNodes();
