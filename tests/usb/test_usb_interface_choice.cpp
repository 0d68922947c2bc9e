#include <gtest/gtest.h>

#include "link/usb_interface_choice.h"

namespace {

constexpr std::uint8_t kPrinter = 7;
constexpr std::uint8_t kVendor = 0xFF;
constexpr std::uint8_t kHid = 3;
constexpr int kLeave = -1;

TEST(ChooseUsbInterface, ClaimsOnlyWhatNoOtherDriverServes) {
    struct Case {
        const char* what;
        std::vector<UsbInterfaceFacts> settings;
        int index;  // kLeave: nothing is claimed
        bool detach;
    };
    const Case cases[] = {
        {"printer, no driver", {{kPrinter, true, ""}}, 0, false},
        {"printer, printer driver", {{kPrinter, true, "usblp"}}, 0, true},
        {"printer, held by a program", {{kPrinter, true, "usbfs"}}, kLeave, false},
        {"printer, other driver", {{kPrinter, true, "ch341"}}, kLeave, false},
        {"vendor, no driver", {{kVendor, true, ""}}, 0, false},
        {"vendor, serial driver ch341", {{kVendor, true, "ch341"}}, kLeave, false},
        {"vendor, serial driver cp210x", {{kVendor, true, "cp210x"}}, kLeave, false},
        {"vendor, serial driver pl2303", {{kVendor, true, "pl2303"}}, kLeave, false},
        {"vendor, serial driver ftdi_sio", {{kVendor, true, "ftdi_sio"}}, kLeave, false},
        {"vendor, printer driver is no printer's", {{kVendor, true, "usblp"}}, kLeave, false},
        {"vendor, held by a program", {{kVendor, true, "usbfs"}}, kLeave, false},
        {"printer before vendor", {{kVendor, true, ""}, {kPrinter, true, "usblp"}}, 1, true},
        {"printer without bulk OUT: vendor",
         {{kPrinter, false, ""}, {kVendor, true, ""}},
         1,
         false},
        {"no fallback from a held printer",
         {{kPrinter, true, "usbfs"}, {kVendor, true, ""}},
         kLeave,
         false},
        {"no fallback from a held vendor interface",
         {{kVendor, true, "ftdi_sio"}, {kVendor, true, ""}},
         kLeave,
         false},
        {"other classes are no candidates",
         {{kHid, true, ""}, {kVendor, false, ""}},
         kLeave,
         false},
        {"nothing", {}, kLeave, false},
    };
    for (const Case& c : cases) {
        const std::optional<UsbInterfaceClaim> claim = ChooseUsbInterface(c.settings);
        if (c.index == kLeave) {
            EXPECT_FALSE(claim) << c.what;
            continue;
        }
        ASSERT_TRUE(claim) << c.what;
        EXPECT_EQ(claim->index, static_cast<std::size_t>(c.index)) << c.what;
        EXPECT_EQ(claim->detachDriver, c.detach) << c.what;
    }
}

}  // namespace
