#pragma once

// Which interface of a USB printer the program claims, and whether the kernel driver bound to it
// has to be detached first. The makers of receipt printers also make other USB devices (serial
// bridges among them) that share their vendor IDs and carry a vendor-class interface; a kernel
// driver bound to such an interface serves another program or device node, so it is never taken
// away. Only the kernel's own printer driver gives up a printer-class interface.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the choice needs to know of one interface setting, in descriptor order.
struct UsbInterfaceFacts {
    std::uint8_t interfaceClass = 0;
    bool hasBulkOut = false;
    std::string boundDriver;  // the kernel driver bound to the interface; empty for none
};

struct UsbInterfaceClaim {
    std::size_t index = 0;      // into the list that was given
    bool detachDriver = false;  // the bound driver has to be detached before the claim
};

// The kernel's printer-class driver, the one driver a claim detaches.
inline constexpr const char* kUsbPrinterKernelDriver = "usblp";

// The candidate is the first printer-class (7) setting with a bulk OUT endpoint, else the first
// vendor-class (0xFF) one. It is claimed when no driver is bound to it, or, for a printer-class
// interface only, when the kernel's printer driver is, which is then detached. Any other bound
// driver (a serial driver, another program's claim) leaves the device alone: nothing is chosen,
// and no other interface is tried in its place.
std::optional<UsbInterfaceClaim> ChooseUsbInterface(const std::vector<UsbInterfaceFacts>& settings);

// What the kernel shows as the driver of an interface a program has claimed through usbfs (the
// print service's USB backend, another instance of this program).
inline constexpr const char* kUsbProgramClaimDriver = "usbfs";

// True when the interface ChooseUsbInterface would take is claimed by another program.
bool UsbInterfaceHeldElsewhere(const std::vector<UsbInterfaceFacts>& settings);
