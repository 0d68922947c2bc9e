#include <QByteArray>
#include <algorithm>
#include <chrono>

#include "core/program_state.h"
#include "link/link_messages.h"
#include "link/usb_link.h"
#include "usb_test_support.h"

namespace {

// Of the given peers, the one libusb lists first.
UsbPeer* FirstEnumerated(std::initializer_list<UsbPeer*> peers) {
    for (int port : UsbTestbed::EnumerationOrder()) {
        for (UsbPeer* peer : peers) {
            if (peer->port() == port) {
                return peer;
            }
        }
    }
    return nullptr;
}

class UsbPrinterTest : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_UMOCKDEV(); }
    UsbTestbed bus;
};

TEST_F(UsbPrinterTest, OpensTheFirstKnownPrinterAmongSeveralDevices) {
    UsbPeer& other = bus.plug(OtherDeviceInfo(0x046d));
    UsbPeer& a = bus.plug(PrinterInfo(0x0483));
    UsbPeer& b = bus.plug(PrinterInfo(0x067b, 0x2303));
    ASSERT_EQ(UsbTestbed::EnumerationOrder().size(), 3u);
    UsbPeer* first = FirstEnumerated({&a, &b});
    UsbPeer* second = first == &a ? &b : &a;

    UsbHandlePtr handle = OpenUsbPrinter();
    ASSERT_TRUE(handle);
    EXPECT_EQ(first->opens(), 1);
    EXPECT_EQ(first->claimedInterface(), 0);
    EXPECT_TRUE(first->driverDetachedOnClaim());
    EXPECT_EQ(second->opens(), 0);
    EXPECT_EQ(other.opens(), 0);

    const QByteArray bytes(
        "\x1B\x40"
        "ABC\n",
        6);
    EXPECT_NE(Write(handle.get(), bytes), 0);
    EXPECT_EQ(first->received(0x01).toHex(), bytes.toHex());
    EXPECT_TRUE(second->received(0x01).isEmpty());
}

TEST_F(UsbPrinterTest, IgnoresDevicesOfOtherVendors) {
    const UsbPeer* peers[] = {
        &bus.plug(OtherDeviceInfo(0x046d)),
        &bus.plug(OtherDeviceInfo(0x1234, 0x0483)),  // a known vendor number as product
        &bus.plug(OtherDeviceInfo(0x04b8, 0x0202)),
    };
    EXPECT_FALSE(OpenUsbPrinter());
    for (const UsbPeer* peer : peers) {
        EXPECT_EQ(peer->opens(), 0) << peer->port();
    }
}

TEST(UsbPrinterSearch, AFailedOpenEndsTheSearch) {
    REQUIRE_UMOCKDEV();
    struct Case {
        const char* what;
        bool claimBusy;
        bool noNode;
        std::vector<UsbInterfaceInfo> interfaces;
    };
    const Case cases[] = {
        {"interface held elsewhere", true, false, {{7, 0x01, 0x82}}},
        {"no bulk OUT endpoint", false, false, {{7, 0, 0x82}, {0x03, 0x02, 0}}},
        {"device node not there (no access)", false, true, {{7, 0x01, 0x82}}},
        {"a serial bridge's interface", false, false, {{0xFF, 0x01, 0x81, "ftdi_sio"}}},
    };
    for (const Case& c : cases) {
        UsbTestbed bus;
        UsbDeviceInfo broken = PrinterInfo(0x0416);
        broken.interfaces = c.interfaces;
        UsbPeer& a = bus.plug(broken);
        UsbPeer& b = bus.plug(broken);
        UsbPeer* first = FirstEnumerated({&a, &b});
        UsbPeer* second = first == &a ? &b : &a;
        first->setClaimBusy(c.claimBusy);
        if (c.noNode) {
            bus.removeNode(*first);
        }
        // The second one could be opened: it must not be tried.
        bus.setDescriptors(*second, PrinterInfo(0x0416));

        EXPECT_FALSE(OpenUsbPrinter()) << c.what;
        if (!c.noNode) {
            EXPECT_EQ(first->opens(), 1) << c.what;
        }
        EXPECT_EQ(second->opens(), 0) << c.what;
    }
}

TEST(UsbPrinterSearch, LooksAtTwentyDevicesAtMost) {
    REQUIRE_UMOCKDEV();
    UsbTestbed bus;
    std::map<int, UsbPeer*> byPort;
    for (int i = 0; i < 21; ++i) {
        UsbPeer& peer = bus.plug(OtherDeviceInfo(0x046d, static_cast<std::uint16_t>(i)));
        byPort[peer.port()] = &peer;
    }
    const std::vector<int> order = UsbTestbed::EnumerationOrder();
    ASSERT_EQ(order.size(), 21u);
    UsbPeer& twentyFirst = *byPort[order[20]];
    UsbPeer& twentieth = *byPort[order[19]];

    bus.setDescriptors(twentyFirst, PrinterInfo(0x1fc9));
    EXPECT_FALSE(OpenUsbPrinter());
    EXPECT_EQ(twentyFirst.opens(), 0);

    bus.setDescriptors(twentieth, PrinterInfo(0x1fc9));
    EXPECT_TRUE(OpenUsbPrinter());
    EXPECT_EQ(twentieth.opens(), 1);
}

TEST(UsbPrinterInterface, PrinterClassFirstThenVendorClass) {
    REQUIRE_UMOCKDEV();
    struct Case {
        const char* what;
        std::vector<UsbInterfaceInfo> interfaces;
        int interface;
        std::uint8_t endpoint;
    };
    const Case cases[] = {
        {"printer after vendor", {{0xFF, 0x03, 0x84}, {7, 0x01, 0x82}}, 1, 0x01},
        {"vendor only", {{0xFF, 0x02, 0x81}}, 0, 0x02},
        {"other classes skipped", {{0x03, 0x01, 0}, {0xFF, 0x05, 0}}, 1, 0x05},
        {"printer without bulk OUT", {{7, 0, 0x81}, {0xFF, 0x02, 0}}, 1, 0x02},
    };
    const QByteArray bytes = Pattern(10);
    for (const Case& c : cases) {
        UsbTestbed bus;
        UsbDeviceInfo info = PrinterInfo(0x1cbe);
        info.interfaces = c.interfaces;
        UsbPeer& printer = bus.plug(info);

        UsbHandlePtr handle = OpenUsbPrinter();
        ASSERT_TRUE(handle) << c.what;
        EXPECT_EQ(printer.claimedInterface(), c.interface) << c.what;
        EXPECT_NE(Write(handle.get(), bytes), 0) << c.what;
        EXPECT_EQ(printer.received(c.endpoint).toHex(), bytes.toHex()) << c.what;
    }
}

// A printer another program holds (the print service's USB backend claims it through usbfs, or
// the claim itself is refused as busy) is named as such, in both languages; other failures keep
// the general text.
TEST(UsbPrinterInterface, APrinterHeldByAnotherProgramIsSaidToBe) {
    REQUIRE_UMOCKDEV();
    struct Case {
        const char* what;
        std::vector<UsbInterfaceInfo> interfaces;
        bool claimBusy;
        bool held;
    };
    const Case cases[] = {
        {"claimed through usbfs", {{7, 0x01, 0x82, "usbfs"}}, false, true},
        {"claim refused as busy", {{7, 0x01, 0x82}}, true, true},
        {"serial bridge", {{0xFF, 0x02, 0x81, "ch341"}}, false, false},
        {"no bulk OUT endpoint", {{7, 0, 0x82}}, false, false},
    };
    for (const Case& c : cases) {
        UsbTestbed bus;
        UsbDeviceInfo info = PrinterInfo(0x067b);
        info.interfaces = c.interfaces;
        bus.plug(info).setClaimBusy(c.claimBusy);
        bool busy = !c.held;
        EXPECT_EQ(UsbOpen(&busy), nullptr) << c.what;
        EXPECT_EQ(busy, c.held) << c.what;

        CancelSignal cancel;
        UsbLink link(cancel);
        LinkSettings settings;
        settings.portType = PORT_USB;
        EXPECT_FALSE(link.open(settings)) << c.what;
        for (const bool chinese : {false, true}) {
            settings.chinese = chinese;
            const Message& expected =
                c.held ? link_messages::kUsbHeldElsewhere : link_messages::kUsbOpenFailed;
            EXPECT_EQ(link.statusText(LinkEvent::OpenFailed, settings), Text(expected, chinese))
                << c.what;
        }
    }
}

// The kernel drivers bound to the interfaces decide what is claimed: the kernel's printer driver
// gives way, any other driver keeps its interface, and the device stays unopened when that was
// the interface to take. Closing leaves every driver where it was.
TEST(UsbPrinterInterface, OnlyThePrinterDriverGivesWay) {
    REQUIRE_UMOCKDEV();
    struct Case {
        const char* what;
        std::vector<UsbInterfaceInfo> interfaces;
        int claimed;  // -1: not opened
        bool detach;
    };
    const Case cases[] = {
        {"serial bridge", {{0xFF, 0x02, 0x81, "ch341"}}, -1, false},
        {"vendor class, no driver", {{0xFF, 0x02, 0x81}}, 0, false},
        {"printer class, printer driver", {{7, 0x01, 0x82, "usblp"}}, 0, true},
        {"printer class, no driver", {{7, 0x01, 0x82}}, 0, false},
        {"printer class, held by a program", {{7, 0x01, 0x82, "usbfs"}}, -1, false},
        {"printer class, another driver", {{7, 0x01, 0x82, "cp210x"}}, -1, false},
        {"printer beside a serial port",
         {{0xFF, 0x03, 0x84, "cp210x"}, {7, 0x01, 0x82, "usblp"}},
         1,
         true},
        {"busy printer beside a free vendor interface",
         {{7, 0x01, 0x82, "usbfs"}, {0xFF, 0x03, 0x84}},
         -1,
         false},
    };
    for (const Case& c : cases) {
        UsbTestbed bus;
        UsbDeviceInfo info = PrinterInfo(0x067b);
        info.interfaces = c.interfaces;
        UsbPeer& device = bus.plug(info);
        auto driversNow = [&device, &c] {
            QStringList drivers;
            for (std::size_t i = 0; i < c.interfaces.size(); ++i) {
                drivers << device.boundDriver(static_cast<int>(i));
            }
            return drivers;
        };
        const QStringList driversBefore = driversNow();

        UsbPrinterHandle* handle = UsbOpen();
        EXPECT_EQ(handle != nullptr, c.claimed >= 0) << c.what;
        EXPECT_EQ(device.claimedInterface(), c.claimed) << c.what;
        EXPECT_EQ(device.driverDetachedOnClaim(), c.detach) << c.what;
        QStringList driversOpen = driversBefore;
        if (c.claimed >= 0) {
            driversOpen[c.claimed].clear();  // the claimed interface is ours alone
        }
        EXPECT_EQ(driversNow(), driversOpen) << c.what;

        UsbClose(handle);
        EXPECT_EQ(driversNow(), driversBefore) << c.what;
        EXPECT_EQ(device.driverReattachments(), c.detach ? 1 : 0) << c.what;
    }
}

TEST_F(UsbPrinterTest, AWriteArrivesWholeHoweverTheDeviceTakesIt) {
    UsbPeer& printer = bus.plug(PrinterInfo(0x0471));
    UsbHandlePtr handle = OpenUsbPrinter();
    ASSERT_TRUE(handle);
    const QByteArray bytes = Pattern(300);
    QByteArray expected;
    struct Case {
        int acceptAtMost;
        int transfers;
    };
    // All at once; in 64-byte pieces; byte by byte.
    for (const Case c : {Case{0, 1}, Case{64, 5}, Case{1, 300}}) {
        printer.setAcceptAtMost(c.acceptAtMost);
        const int before = printer.submittedTransfers();
        EXPECT_NE(Write(handle.get(), bytes), 0) << c.acceptAtMost;
        EXPECT_EQ(printer.submittedTransfers() - before, c.transfers) << c.acceptAtMost;
        expected += bytes;
        EXPECT_EQ(printer.received(0x01).toHex(), expected.toHex()) << c.acceptAtMost;
    }
}

TEST_F(UsbPrinterTest, AWriteFailsWhenTheDeviceStopsTakingBytes) {
    struct Case {
        const char* what;
        bool stalled;
        int goneAfter;
        int received;
    };
    const Case cases[] = {
        {"stops reading", true, -1, 0},
        {"gone", false, 0, 0},
        {"gone half-way", false, 128, 128},
    };
    const QByteArray bytes = Pattern(300);
    for (const Case& c : cases) {
        UsbPeer& printer = bus.plug(PrinterInfo(0x067b));
        UsbHandlePtr handle = OpenUsbPrinter();
        ASSERT_TRUE(handle) << c.what;
        printer.setAcceptAtMost(64);
        printer.setStalled(c.stalled);
        printer.setGoneAfter(c.goneAfter);

        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Write(handle.get(), bytes), 0) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.what;
        EXPECT_EQ(printer.received(0x01).toHex(), bytes.left(c.received).toHex()) << c.what;
        handle.reset();
        bus.unplug(printer);
    }
}

TEST_F(UsbPrinterTest, NoBytesIsASuccessWithoutTraffic) {
    UsbPeer& printer = bus.plug(PrinterInfo(0x0483));
    UsbHandlePtr handle = OpenUsbPrinter();
    ASSERT_TRUE(handle);
    const std::uint8_t byte = 0x0A;
    EXPECT_NE(UsbWrite(handle.get(), nullptr, 0), 0);
    EXPECT_NE(UsbWrite(handle.get(), &byte, 0), 0);
    EXPECT_EQ(printer.submittedTransfers(), 0);
    EXPECT_EQ(UsbWrite(handle.get(), &byte, -1), 0);
    EXPECT_EQ(UsbWrite(handle.get(), nullptr, 1), 0);
    EXPECT_EQ(UsbWrite(nullptr, &byte, 1), 0);
    EXPECT_EQ(UsbWrite(nullptr, &byte, 0), 0);
    UsbPurge(handle.get());  // nothing pending: no effect, no traffic
    UsbPurge(nullptr);
    EXPECT_EQ(printer.submittedTransfers(), 0);
}

TEST_F(UsbPrinterTest, CloseReleasesTheInterfaceAndGivesTheDriverBack) {
    UsbDeviceInfo info = PrinterInfo(0x0416);
    info.interfaces = {{0xFF, 0x03, 0}, {7, 0x01, 0x82, "usblp"}};
    UsbPeer& printer = bus.plug(info);
    UsbPrinterHandle* handle = UsbOpen();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(printer.driverDetachedOnClaim());
    EXPECT_EQ(printer.boundDriver(1), QString());
    EXPECT_EQ(printer.releasedInterface(), -1);
    EXPECT_EQ(printer.driverReattachments(), 0);

    UsbClose(handle);
    EXPECT_EQ(printer.releasedInterface(), 1);
    EXPECT_EQ(printer.driverReattachments(), 1);
    EXPECT_EQ(printer.boundDriver(1), QStringLiteral("usblp"));
    UsbClose(nullptr);

    // Closed means free: it opens again.
    EXPECT_TRUE(OpenUsbPrinter());
    EXPECT_EQ(printer.opens(), 2);
}

}  // namespace
