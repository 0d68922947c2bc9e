#include "link/usb_printer.h"

#include <libusb.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "core/written_pages.h"
#include "link/status_reading.h"
#include "link/usb_interface_choice.h"

// Each open printer has its own libusb context, so its transfers are handled by the thread that
// writes and never wait for the hot-plug event thread.
struct UsbPrinterHandle {
    libusb_context* context = nullptr;
    libusb_device_handle* device = nullptr;
    int interfaceNumber = -1;
    std::uint8_t endpointOut = 0;
    std::uint8_t endpointIn = 0;  // 0: the printer does not read back
};

namespace {

constexpr int kMaxDevicesLookedAt = 20;
constexpr auto kWriteBaseTime = std::chrono::milliseconds(2000);
// The longest one transfer waits before the write looks at the cancel signal again.
constexpr auto kTransferSlice = std::chrono::milliseconds(100);
// Bounds the per-byte allowance so that the deadline stays representable.
constexpr std::int64_t kMaxPerByteMs = std::int64_t{1} << 40;

struct PrinterInterface {
    int number = -1;
    int alternateSetting = 0;
    std::uint8_t endpointOut = 0;
    std::uint8_t endpointIn = 0;
    bool detachDriver = false;
};

bool FindBulk(const libusb_interface_descriptor& setting, std::uint8_t direction,
              std::uint8_t& endpoint) {
    for (int e = 0; e < setting.bNumEndpoints; ++e) {
        const libusb_endpoint_descriptor& ep = setting.endpoint[e];
        const bool matches = (ep.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == direction;
        const bool bulk =
            (ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) == LIBUSB_TRANSFER_TYPE_BULK;
        if (matches && bulk) {
            endpoint = ep.bEndpointAddress;
            return true;
        }
    }
    return false;
}

// Lists every interface setting of the device's configuration with its class, its bulk OUT
// endpoint and the kernel driver bound to it, and lets ChooseUsbInterface pick one; busy when
// the one to take is claimed by another program.
bool ChooseInterface(libusb_device* device, PrinterInterface& found, bool& busy) {
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(device, &config) != LIBUSB_SUCCESS &&
        libusb_get_config_descriptor(device, 0, &config) != LIBUSB_SUCCESS) {
        return false;
    }
    std::vector<UsbInterfaceFacts> facts;
    std::vector<PrinterInterface> settings;
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        const libusb_interface& interface = config->interface[i];
        for (int a = 0; a < interface.num_altsetting; ++a) {
            const libusb_interface_descriptor& setting = interface.altsetting[a];
            PrinterInterface place{setting.bInterfaceNumber, setting.bAlternateSetting, 0, 0,
                                   false};
            const bool hasBulkOut = FindBulk(setting, LIBUSB_ENDPOINT_OUT, place.endpointOut);
            FindBulk(setting, LIBUSB_ENDPOINT_IN, place.endpointIn);
            facts.push_back(UsbInterfaceFacts{
                setting.bInterfaceClass, hasBulkOut,
                UsbInterfaceDriver(device, config->bConfigurationValue, place.number)});
            settings.push_back(place);
        }
    }
    libusb_free_config_descriptor(config);
    const std::optional<UsbInterfaceClaim> claim = ChooseUsbInterface(facts);
    if (!claim) {
        busy = UsbInterfaceHeldElsewhere(facts);
        return false;
    }
    found = settings[claim->index];
    found.detachDriver = claim->detachDriver;
    return true;
}

// Opens the device and claims its printer interface; nullptr device handle on any failure.
libusb_device_handle* OpenPrinterDevice(libusb_device* device, PrinterInterface& chosen,
                                        bool& busy) {
    libusb_device_handle* handle = nullptr;
    if (libusb_open(device, &handle) != LIBUSB_SUCCESS) {
        return nullptr;
    }
    if (!ChooseInterface(device, chosen, busy)) {
        libusb_close(handle);
        return nullptr;
    }
    // With a driver to detach, libusb detaches and claims in one request and gives the driver
    // back on release. Otherwise the plain claim is used: it fails rather than take the
    // interface from a driver bound in the meantime, and the release binds no driver.
    if (chosen.detachDriver) {
        libusb_set_auto_detach_kernel_driver(handle, 1);
    }
    if (const int claimed = libusb_claim_interface(handle, chosen.number);
        claimed != LIBUSB_SUCCESS) {
        busy = claimed == LIBUSB_ERROR_BUSY;
        libusb_close(handle);
        return nullptr;
    }
    if (chosen.alternateSetting != 0 &&
        libusb_set_interface_alt_setting(handle, chosen.number, chosen.alternateSetting) !=
            LIBUSB_SUCCESS) {
        libusb_release_interface(handle, chosen.number);
        libusb_close(handle);
        return nullptr;
    }
    return handle;
}

}  // namespace

UsbPrinterHandle* UsbOpen(bool* busy) {
    bool held = false;
    libusb_context* context = nullptr;
    if (libusb_init(&context) != LIBUSB_SUCCESS) {
        return nullptr;
    }
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(context, &list);
    UsbPrinterHandle* result = nullptr;
    int lookedAt = 0;
    for (ssize_t i = 0; i < count && lookedAt < kMaxDevicesLookedAt; ++i) {
        libusb_device* device = list[i];
        if (libusb_get_port_number(device) == 0) {
            continue;  // a root hub: the host controller itself, never a printer
        }
        ++lookedAt;
        const QString path = UsbDevicePath(device);
        if (path.isEmpty()) {
            break;  // a device we cannot describe ends the search
        }
        if (!UsbVidMatches(path)) {
            continue;
        }
        PrinterInterface chosen;
        if (libusb_device_handle* handle = OpenPrinterDevice(device, chosen, held)) {
            result = new UsbPrinterHandle{context, handle, chosen.number, chosen.endpointOut,
                                          chosen.endpointIn};
        }
        break;  // the first known printer is the one, opened or not
    }
    if (count >= 0) {
        libusb_free_device_list(list, 1);
    }
    if (!result) {
        libusb_exit(context);
    }
    if (busy) {
        *busy = held && !result;
    }
    return result;
}

int UsbWrite(UsbPrinterHandle* handle, const std::uint8_t* bytes, std::int64_t count,
             const CancelSignal* cancel) {
    if (!handle || count < 0 || (count > 0 && !bytes)) {
        return 0;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + kWriteBaseTime + std::chrono::milliseconds(std::min(count, kMaxPerByteMs));
    std::int64_t sent = 0;
    while (sent < count) {
        if (Cancelled(cancel)) {
            return 0;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return 0;
        }
        // Short transfers, so that a raised signal is seen soon; a transfer that times out has
        // still moved what the device took, and the next one carries on from there.
        const auto slice = std::min<std::chrono::milliseconds>(left, kTransferSlice);
        const int chunk = static_cast<int>(std::min(count - sent, kUsbWriteChunkBytes));
        int transferred = 0;
        // libusb takes a non-const buffer for both directions; an OUT transfer only reads it.
        const int result = libusb_bulk_transfer(handle->device, handle->endpointOut,
                                                const_cast<std::uint8_t*>(bytes + sent), chunk,
                                                &transferred, static_cast<unsigned>(slice.count()));
        sent += std::clamp(transferred, 0, chunk);
        NoteWritten(bytes + sent);
        if (result == LIBUSB_SUCCESS || result == LIBUSB_ERROR_TIMEOUT ||
            result == LIBUSB_ERROR_INTERRUPTED) {
            continue;  // a short or timed-out transfer: send the rest
        }
        if (result == LIBUSB_ERROR_PIPE) {
            libusb_clear_halt(handle->device, handle->endpointOut);
        }
        return 0;
    }
    return 1;
}

std::optional<std::uint8_t> UsbAskStatus(UsbPrinterHandle* handle, const Bytes& request,
                                         std::chrono::milliseconds bound,
                                         const CancelSignal* cancel) {
    if (!handle || handle->endpointIn == 0) {
        return std::nullopt;
    }
    using Clock = std::chrono::steady_clock;
    const Deadline deadline = Clock::now() + bound;
    if (UsbWrite(handle, request.data(), static_cast<std::int64_t>(request.size()), cancel) == 0) {
        return std::nullopt;
    }
    return AwaitStatusByte(
        [handle, cancel](std::uint8_t* buffer, int size, Deadline until) {
            if (Cancelled(cancel)) {
                return -1;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) {
                return 0;
            }
            const auto slice = std::min<std::chrono::milliseconds>(left, kTransferSlice);
            int transferred = 0;
            const int result =
                libusb_bulk_transfer(handle->device, handle->endpointIn, buffer, size, &transferred,
                                     static_cast<unsigned>(slice.count()));
            if (result == LIBUSB_SUCCESS || result == LIBUSB_ERROR_TIMEOUT ||
                result == LIBUSB_ERROR_INTERRUPTED) {
                return std::clamp(transferred, 0, size);
            }
            return -1;
        },
        deadline);
}

std::optional<std::uint8_t> UsbPortStatus(UsbPrinterHandle* handle) {
    if (!handle) {
        return std::nullopt;
    }
    constexpr std::uint8_t kGetPortStatus = 1;
    std::uint8_t status = 0;
    const int result = libusb_control_transfer(
        handle->device,
        static_cast<std::uint8_t>(LIBUSB_ENDPOINT_IN) |
            static_cast<std::uint8_t>(LIBUSB_REQUEST_TYPE_CLASS) |
            static_cast<std::uint8_t>(LIBUSB_RECIPIENT_INTERFACE),
        kGetPortStatus, 0, static_cast<std::uint16_t>(handle->interfaceNumber), &status, 1, 500);
    if (result != 1) {
        return std::nullopt;
    }
    return status;
}

void UsbPurge(UsbPrinterHandle*) {}

void UsbClose(UsbPrinterHandle* handle) {
    if (!handle) {
        return;
    }
    if (handle->device) {
        libusb_release_interface(handle->device, handle->interfaceNumber);
        libusb_close(handle->device);
    }
    libusb_exit(handle->context);
    delete handle;
}

namespace {

// Every present known printer, as its device path or as its device node.
QStringList KnownUsbPrinters(bool nodes) {
    QStringList paths;
    libusb_context* context = nullptr;
    if (libusb_init(&context) != LIBUSB_SUCCESS) {
        return paths;
    }
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(context, &list);
    for (ssize_t i = 0; i < count; ++i) {
        const QString path = UsbDevicePath(list[i]);
        if (libusb_get_port_number(list[i]) != 0 && UsbVidMatches(path)) {
            paths << (nodes ? QStringLiteral("/dev/bus/usb/%1/%2")
                                  .arg(libusb_get_bus_number(list[i]), 3, 10, QLatin1Char('0'))
                                  .arg(libusb_get_device_address(list[i]), 3, 10, QLatin1Char('0'))
                            : path);
        }
    }
    if (count >= 0) {
        libusb_free_device_list(list, 1);
    }
    libusb_exit(context);
    return paths;
}
}  // namespace

QStringList KnownUsbPrinterPaths() {
    return KnownUsbPrinters(false);
}

QStringList KnownUsbPrinterNodes() {
    return KnownUsbPrinters(true);
}
