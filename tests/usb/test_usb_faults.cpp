// A USB printer that goes away while auto-send keeps it busy.

#include <QTest>

#include "app/auto_send.h"
#include "app/send_messages.h"
#include "app/usb_device_change.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "link/link_messages.h"
#include "link/usb_hotplug.h"
#include "tests/support/app_dir_guard.h"
#include "usb_test_support.h"

namespace {

QString PathOf(const UsbPeer& peer) {
    return MakeUsbDevicePath(peer.info().vendorId, peer.info().productId,
                             QStringLiteral("1-%1").arg(peer.port()));
}

// What arrived is a run of sends, each the buffer from its first byte: whole, or cut short where
// the device vanished or the send was called off, the next one starting afresh. Nothing out of
// order, nothing mixed in. The buffer's first byte appears nowhere else in it.
void ExpectWholeSends(const QByteArray& received, const QByteArray& buffer) {
    qsizetype at = 0;
    while (at < received.size()) {
        qsizetype matched = 0;
        while (matched < buffer.size() && at + matched < received.size() &&
               received[at + matched] == buffer[matched]) {
            ++matched;
        }
        ASSERT_GT(matched, 0) << "a send does not start with the buffer at byte " << at;
        at += matched;
    }
}

class UsbAutoSendFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_UMOCKDEV();
        program.bChinese = 0;
        program.nPortType = PORT_USB;
        links.useStores(&program.strStatus, nullptr);
        links.setObserver(&window);  // where auto-send shows its counts and its exit
    }
    void TearDown() override {
        autoSend.shutdown();
        links.CloseAllLinks();
    }
    bool waitUntilEnded() {
        return QTest::qWaitFor([&] { return autoSend.activeThreads() == 0; }, 15000);
    }

    AppDirGuard state;
    StatusRecorder window;
    UsbTestbed bus;
    ProgramState program;
    LinkManager links{[this] { return ProgramLinkSettings(program, 0); }};
    AutoSend autoSend{links};
};

// The printer is unplugged while auto-send runs, with and without the removal notice reaching
// the program first. The thread ends with the exit text and the USB failure, the bytes that
// reached the printer are whole sends, and after plugging it in again auto-send works.
TEST_F(UsbAutoSendFaultTest, UnpluggedDuringAutoSendEndsClearlyAndWorksAfterReplugging) {
    const QString content = QStringLiteral("<") + QStringLiteral("0123456789ABCDEF").repeated(64);
    const QByteArray buffer = content.toLatin1() + '\0';  // text goes out with its terminator
    for (const bool noticeFirst : {true, false}) {
        SCOPED_TRACE(noticeFirst ? "removal notice first" : "device gone under the write");
        UsbPeer& printer = bus.plug(PrinterInfo(0x0483));
        printer.setAcceptAtMost(64);  // many transfers per send, so the unplug lands inside one
        ASSERT_EQ(autoSend.setAutoSend(true, content, false, 1), ContentError::None);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return printer.received(0x01).size() >= 3 * buffer.size(); }, 15000));

        if (noticeFirst) {
            OnUsbDeviceChange(links, UsbDeviceEvent::RemovalComplete, PathOf(printer));
        }
        const QByteArray before = printer.received(0x01);
        bus.unplug(printer);
        ASSERT_TRUE(waitUntilEnded()) << "auto-send did not end after the unplug";

        ExpectWholeSends(before, buffer);
        const QString exit = Text(send_messages::kAutoSendExit, false);
        const QString status = program.strStatus.get();
        EXPECT_TRUE(status == exit + Text(link_messages::kUsbOpenFailed, false) ||
                    status == exit + Text(link_messages::kUsbSendFailed, false))
            << status.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.shown().last() == status; }, 5000))
            << window.shown().last().toStdString();
        EXPECT_EQ(autoSend.autoSendRun(), 1);  // the box stays ticked until the user clears it
        autoSend.setAutoSend(false, QString(), false, 1);

        UsbPeer& again = bus.plug(PrinterInfo(0x0483));
        OnUsbDeviceChange(links, UsbDeviceEvent::Arrival, PathOf(again));
        ASSERT_EQ(autoSend.setAutoSend(true, content, false, 1), ContentError::None);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return again.received(0x01).size() >= 2 * buffer.size(); }, 15000));
        autoSend.setAutoSend(false, QString(), false, 1);
        ASSERT_TRUE(waitUntilEnded());
        ExpectWholeSends(again.received(0x01), buffer);
        links.CloseAllLinks();
        bus.unplug(again);
    }
}

}  // namespace
