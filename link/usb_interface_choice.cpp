#include "link/usb_interface_choice.h"

namespace {

constexpr std::uint8_t kClassPrinter = 7;
constexpr std::uint8_t kClassVendor = 0xFF;  // the vendor's own class

std::optional<std::size_t> FirstWithBulkOut(const std::vector<UsbInterfaceFacts>& settings,
                                            std::uint8_t interfaceClass) {
    for (std::size_t i = 0; i < settings.size(); ++i) {
        if (settings[i].interfaceClass == interfaceClass && settings[i].hasBulkOut) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> Candidate(const std::vector<UsbInterfaceFacts>& settings) {
    std::optional<std::size_t> candidate = FirstWithBulkOut(settings, kClassPrinter);
    return candidate ? candidate : FirstWithBulkOut(settings, kClassVendor);
}

}  // namespace

std::optional<UsbInterfaceClaim> ChooseUsbInterface(
    const std::vector<UsbInterfaceFacts>& settings) {
    const std::optional<std::size_t> candidate = Candidate(settings);
    if (!candidate) {
        return std::nullopt;
    }
    const UsbInterfaceFacts& facts = settings[*candidate];
    if (facts.boundDriver.empty()) {
        return UsbInterfaceClaim{*candidate, false};
    }
    if (facts.interfaceClass == kClassPrinter && facts.boundDriver == kUsbPrinterKernelDriver) {
        return UsbInterfaceClaim{*candidate, true};
    }
    return std::nullopt;
}

bool UsbInterfaceHeldElsewhere(const std::vector<UsbInterfaceFacts>& settings) {
    const std::optional<std::size_t> candidate = Candidate(settings);
    return candidate && settings[*candidate].boundDriver == kUsbProgramClaimDriver;
}
