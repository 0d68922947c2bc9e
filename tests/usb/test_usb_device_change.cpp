#include <QSignalSpy>
#include <QTest>

#include "app/usb_device_change.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "link/usb_hotplug.h"
#include "link/usb_messages.h"
#include "tests/support/app_dir_guard.h"
#include "usb_test_support.h"

namespace {

using namespace usb_messages;

QString PathOf(const UsbPeer& peer) {
    const UsbDeviceInfo& info = peer.info();
    return MakeUsbDevicePath(
        info.vendorId, info.productId,
        info.serial.isEmpty() ? QStringLiteral("1-%1").arg(peer.port()) : info.serial);
}

class UsbDeviceChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_UMOCKDEV();
        program.nPortType = PORT_NET;  // the handler does not care which port is selected
        links.useStores(&program.strStatus, nullptr);
        links.setObserver(&window);
    }
    void setLanguage(bool chinese) { program.bChinese = chinese ? 1 : 0; }
    bool usbOpen() { return links.hold().usb().isOpen(); }
    void openUsb() { ASSERT_TRUE(links.hold().usb().open(LinkSettings{})); }

    AppDirGuard state;
    StatusRecorder window;
    UsbTestbed bus;
    ProgramState program;
    LinkManager links{[this] { return ProgramLinkSettings(program, 0); }};
};

TEST_F(UsbDeviceChangeTest, ArrivalOpensTheKnownPrinterAndSaysSo) {
    UsbPeer& printer = bus.plug(PrinterInfo(0x0483));
    int opens = 0;
    for (bool chinese : {true, false}) {
        setLanguage(chinese);
        OnUsbDeviceChange(links, UsbDeviceEvent::Arrival, PathOf(printer));
        ASSERT_TRUE(usbOpen());
        EXPECT_EQ(printer.opens(), ++opens);
        EXPECT_EQ(program.strStatus.get(), Text(kArrivalOpened, chinese));
        EXPECT_EQ(window.shown().last(), Text(kArrivalOpened, chinese));
        EXPECT_EQ(program.nPortType.load(), PORT_NET);
    }
}

TEST_F(UsbDeviceChangeTest, ArrivalThatCannotOpenSaysSo) {
    UsbPeer& printer = bus.plug(PrinterInfo(0x0483));
    printer.setClaimBusy(true);
    for (bool chinese : {true, false}) {
        setLanguage(chinese);
        OnUsbDeviceChange(links, UsbDeviceEvent::Arrival, PathOf(printer));
        EXPECT_FALSE(usbOpen());
        EXPECT_EQ(program.strStatus.get(), Text(kArrivalOpenFailed, chinese));
        EXPECT_EQ(window.shown().last(), Text(kArrivalOpenFailed, chinese));
    }
}

TEST_F(UsbDeviceChangeTest, RemovalClosesTheOpenPrinter) {
    UsbPeer& printer = bus.plug(PrinterInfo(0x067b, 0x2303));
    for (bool chinese : {true, false}) {
        setLanguage(chinese);
        OnUsbDeviceChange(links, UsbDeviceEvent::Arrival, PathOf(printer));
        ASSERT_TRUE(usbOpen());
        OnUsbDeviceChange(links, UsbDeviceEvent::RemovalComplete, PathOf(printer));
        EXPECT_FALSE(usbOpen());
        EXPECT_EQ(printer.releasedInterface(), 0);
        EXPECT_EQ(program.strStatus.get(), Text(kRemoved, chinese));
        EXPECT_EQ(window.shown().last(), Text(kRemoved, chinese));
    }
    EXPECT_EQ(printer.driverReattachments(), 2);
}

TEST_F(UsbDeviceChangeTest, RemovalOfAnotherKnownPrinterAlsoClosesTheOpenOne) {
    UsbPeer& printer = bus.plug(PrinterInfo(0x0483));
    UsbPeer& spare = bus.plug(PrinterInfo(0x1fc9, 0x2016, QStringLiteral("SPARE")));
    openUsb();
    UsbPeer& opened = printer.opens() ? printer : spare;
    UsbPeer& other = printer.opens() ? spare : printer;

    bus.unplug(other);
    OnUsbDeviceChange(links, UsbDeviceEvent::RemovalComplete, PathOf(other));
    EXPECT_FALSE(usbOpen());
    EXPECT_EQ(opened.driverReattachments(), 1);
    EXPECT_EQ(program.strStatus.get(), Text(kRemoved, true));
}

TEST_F(UsbDeviceChangeTest, ArrivalWithAPrinterOpenClosesItBeforeOpeningAgain) {
    UsbPeer& printer = bus.plug(PrinterInfo(0x0483));
    openUsb();
    UsbPeer& second = bus.plug(PrinterInfo(0x0416));

    OnUsbDeviceChange(links, UsbDeviceEvent::Arrival, PathOf(second));
    ASSERT_TRUE(usbOpen());
    // The handle held before was closed, not left behind holding the device.
    EXPECT_EQ(printer.releasedInterface(), 0);
    EXPECT_EQ(printer.driverReattachments(), 1);
    EXPECT_EQ(printer.opens() + second.opens(), 2);
    EXPECT_EQ(program.strStatus.get(), Text(kArrivalOpened, true));
}

TEST_F(UsbDeviceChangeTest, OtherEventsAndOtherVendorsChangeNothing) {
    UsbPeer& printer = bus.plug(PrinterInfo(0x0483));
    UsbPeer& mouse = bus.plug(OtherDeviceInfo(0x046d));
    openUsb();
    program.SetStatus(QStringLiteral("before"));

    OnUsbDeviceChange(links, UsbDeviceEvent::Other, PathOf(printer));
    OnUsbDeviceChange(links, UsbDeviceEvent::Arrival, PathOf(mouse));
    OnUsbDeviceChange(links, UsbDeviceEvent::RemovalComplete, PathOf(mouse));
    OnUsbDeviceChange(links, UsbDeviceEvent::RemovalComplete, QString());

    EXPECT_TRUE(usbOpen());
    EXPECT_EQ(printer.opens(), 1);
    EXPECT_EQ(printer.releasedInterface(), -1);
    EXPECT_EQ(mouse.opens(), 0);
    EXPECT_EQ(program.strStatus.get(), QStringLiteral("before"));
    EXPECT_TRUE(window.shown().isEmpty());
}

// ---- hot-plug through libusb ----------------------------------------------------------------

constexpr int kEventWaitMs = 10000;

TEST_F(UsbDeviceChangeTest, PlugAndUnplugReachTheHandlerOnThisThread) {
    UsbHotplug hotplug;
    ASSERT_TRUE(hotplug.start());
    EXPECT_TRUE(hotplug.isRunning());
    ConnectUsbDeviceChange(hotplug, links);
    QSignalSpy arrived(&hotplug, &UsbHotplug::deviceArrived);
    QSignalSpy removed(&hotplug, &UsbHotplug::deviceRemoved);
    QThread* const interfaceThread = QThread::currentThread();
    QThread* arrivedOn = nullptr;
    QObject::connect(
        &hotplug, &UsbHotplug::deviceArrived, &hotplug,
        [&] { arrivedOn = QThread::currentThread(); }, Qt::DirectConnection);

    UsbPeer& printer = bus.plug(PrinterInfo(0x0483, 0x5743, QStringLiteral("P-0001")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.count() == 1; }, kEventWaitMs));
    EXPECT_EQ(arrived.at(0).at(0).toString(), PathOf(printer));
    EXPECT_EQ(arrivedOn, interfaceThread);
    ASSERT_TRUE(usbOpen());
    EXPECT_EQ(program.strStatus.get(), Text(kArrivalOpened, true));

    // Another vendor is announced too, and the handler lets it be.
    program.SetStatus(QStringLiteral("before"));
    UsbPeer& mouse = bus.plug(OtherDeviceInfo(0x046d));
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.count() == 2; }, kEventWaitMs));
    EXPECT_EQ(arrived.at(1).at(0).toString(), PathOf(mouse));
    EXPECT_TRUE(usbOpen());
    EXPECT_EQ(printer.opens(), 1);  // still the handle of the arrival
    EXPECT_EQ(program.strStatus.get(), QStringLiteral("before"));

    // The removal carries the path the arrival had, serial number included.
    bus.unplug(printer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return removed.count() == 1; }, kEventWaitMs));
    EXPECT_EQ(removed.at(0).at(0).toString(), PathOf(printer));
    EXPECT_FALSE(usbOpen());
    EXPECT_EQ(program.strStatus.get(), Text(kRemoved, true));
    EXPECT_EQ(window.shown(), QStringList({Text(kArrivalOpened, true), Text(kRemoved, true)}));

    hotplug.stop();
    EXPECT_FALSE(hotplug.isRunning());
}

TEST_F(UsbDeviceChangeTest, ADevicePresentBeforeTheStartIsReportedByItsBusPortOnRemoval) {
    UsbPeer& printer = bus.plug(PrinterInfo(0x1cbe, 0x0002, QStringLiteral("SN9")));
    UsbHotplug hotplug;
    ASSERT_TRUE(hotplug.start());
    QSignalSpy removed(&hotplug, &UsbHotplug::deviceRemoved);
    bus.unplug(printer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return removed.count() == 1; }, kEventWaitMs));
    EXPECT_EQ(removed.at(0).at(0).toString(),
              MakeUsbDevicePath(0x1cbe, 0x0002, QStringLiteral("1-%1").arg(printer.port())));
}

TEST_F(UsbDeviceChangeTest, StopsAndStartsAgain) {
    UsbHotplug hotplug;
    ASSERT_TRUE(hotplug.start());
    EXPECT_TRUE(hotplug.start());  // already running
    hotplug.stop();
    hotplug.stop();
    ASSERT_TRUE(hotplug.start());
    QSignalSpy arrived(&hotplug, &UsbHotplug::deviceArrived);
    bus.plug(PrinterInfo(0x0471));
    EXPECT_TRUE(QTest::qWaitFor([&] { return arrived.count() == 1; }, kEventWaitMs));
}

}  // namespace
