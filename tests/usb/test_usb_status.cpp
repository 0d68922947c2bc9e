// The real-time status read over the USB link: DLE EOT answers on the bulk IN endpoint, the
// printer class port status as the fallback, and silence kept apart from a fault.
#include <chrono>
#include <thread>

#include "core/program_state.h"
#include "link/link_manager.h"
#include "netadmin/net_monitor.h"
#include "netadmin/reading_lamps.h"
#include "tests/support/lamp_text.h"
#include "usb_test_support.h"

namespace {

LinkManager::SettingsSource UsbSettings() {
    return [] {
        LinkSettings settings;
        settings.portType = PORT_USB;
        return settings;
    };
}

// The recorded answers of a printer with its cover open: one byte per DLE EOT n.
QByteArray CoverOpenAnswers(const QByteArray& out) {
    static const char kAnswers[] = {0x1A, 0x16, 0x12, 0x12};
    if (out.size() == 3 && out[0] == 0x10 && out[1] == 0x04 && out[2] >= 1 && out[2] <= 4) {
        return QByteArray(1, kAnswers[out[2] - 1]);
    }
    return {};
}

TEST(UsbStatus, AnswersComeOnTheBulkInEndpoint) {
    REQUIRE_UMOCKDEV();
    UsbTestbed bus;
    UsbPeer& printer = bus.plug(PrinterInfo(0x0416));
    printer.setInAnswers(CoverOpenAnswers);
    printer.setPortStatus(0x18);  // not asked: the printer reads back
    LinkManager links(UsbSettings());
    const StatusReading reading = links.readStatus();
    ASSERT_TRUE(reading.opened);
    const std::array<std::optional<std::uint8_t>, 4> expected{0x1A, 0x16, 0x12, 0x12};
    EXPECT_EQ(reading.realTime, expected);
    EXPECT_FALSE(reading.lines.has_value());
    EXPECT_EQ(printer.received(0x01), QByteArray::fromHex("100401100402100403100404"));
    const LampStates lamps = LampsForReading(reading);
    EXPECT_EQ(lamps[kLampCoverOpen], Lamp::Red);
    EXPECT_EQ(lamps[kLampOnline], Lamp::Red);
    EXPECT_EQ(lamps[kLampNoPaper], Lamp::Green);
}

TEST(UsbStatus, PortStatusWhenNothingComesBackAndSilenceWhenNeither) {
    REQUIRE_UMOCKDEV();
    UsbTestbed bus;
    UsbPeer& printer = bus.plug(PrinterInfo(0x0416));
    printer.setPortStatus(0x38);  // selected, no error, paper empty
    LinkManager links(UsbSettings());
    StatusReading reading = links.readStatus(std::chrono::milliseconds(200));
    ASSERT_TRUE(reading.opened);
    EXPECT_FALSE(reading.realTime[0].has_value());
    EXPECT_EQ(reading.lines, std::optional<std::uint8_t>(0x38));
    EXPECT_EQ(LampsForReading(reading)[kLampNoPaper], Lamp::Red);
    EXPECT_EQ(LampsForReading(reading)[kLampOnline], Lamp::Green);

    printer.setPortStatus(-1);  // the request stalls
    reading = links.readStatus(std::chrono::milliseconds(200));
    EXPECT_TRUE(reading.opened);
    EXPECT_FALSE(reading.answered());
    EXPECT_EQ(LampsForReading(reading)[kLampOnline], Lamp::Red);
    EXPECT_EQ(LampsForReading(reading)[kLampNoPaper], Lamp::Black);
}

// The status monitor's link poll over USB: the lamps of the recorded answers.
TEST(UsbStatus, TheMonitorPollsTheUsbLink) {
    REQUIRE_UMOCKDEV();
    UsbTestbed bus;
    UsbPeer& printer = bus.plug(PrinterInfo(0x0416));
    printer.setInAnswers(CoverOpenAnswers);
    LinkManager links(UsbSettings());
    SharedValue<QString> status;
    NetMonitor monitor(&status, nullptr);
    ASSERT_TRUE(monitor.StartLinkPoll(links));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (LampText(monitor.lamps()) != "GGGGRGGRGR" &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(LampText(monitor.lamps()), "GGGGRGGRGR");  // cover open, so offline; drawer closed
    monitor.StopAndJoin();
    EXPECT_EQ(LampText(monitor.lamps()), "..........");
}

}  // namespace
