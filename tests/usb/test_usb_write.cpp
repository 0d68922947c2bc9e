#include <QByteArray>
#include <chrono>
#include <future>
#include <thread>

#include "link/cancel_signal.h"
#include "usb_test_support.h"

namespace {

using namespace std::chrono_literals;

class UsbWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_UMOCKDEV();
        printer = &bus.plug(PrinterInfo(0x0483));
        handle.reset(UsbOpen());
        ASSERT_TRUE(handle);
    }
    UsbTestbed bus;
    UsbPeer* printer = nullptr;
    UsbHandlePtr handle{nullptr, &UsbClose};
};

TEST_F(UsbWriteTest, ACancelFromAnotherThreadEndsAWriteTheDeviceNeverTakes) {
    printer->setStalled(true);
    CancelSignal cancel;
    // A megabyte is allowed many minutes: only the signal can end this write early.
    const QByteArray bytes = Pattern(1 << 20);
    auto writer =
        std::async(std::launch::async, [&] { return Write(handle.get(), bytes, &cancel); });
    for (int i = 0; i < 500 && printer->submittedTransfers() == 0; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_GT(printer->submittedTransfers(), 0);

    cancel.raise();
    const bool ended = writer.wait_for(10s) == std::future_status::ready;
    printer->setStalled(false);  // lets a write that missed the signal end
    ASSERT_TRUE(ended);
    EXPECT_EQ(writer.get(), 0);
    EXPECT_TRUE(printer->received(0x01).isEmpty());

    // Still raised: the next write gives up before it starts.
    const int before = printer->submittedTransfers();
    EXPECT_EQ(Write(handle.get(), Pattern(10), &cancel), 0);
    EXPECT_EQ(printer->submittedTransfers(), before);

    // Cleared: the link works again.
    cancel.clear();
    EXPECT_NE(Write(handle.get(), Pattern(10), &cancel), 0);
    EXPECT_EQ(printer->received(0x01).toHex(), Pattern(10).toHex());
}

// A device that takes part of each transfer and then keeps the rest waiting: the parts that
// arrived are not sent again, and the write goes on until every byte is out.
TEST_F(UsbWriteTest, WhatATimedOutTransferMovedCounts) {
    printer->setAcceptAtMost(64);
    printer->setTakeThenHang(true);
    const QByteArray bytes = Pattern(300);
    EXPECT_NE(Write(handle.get(), bytes), 0);
    EXPECT_EQ(printer->received(0x01).toHex(), bytes.toHex());
}

TEST_F(UsbWriteTest, AWriteLongerThanOneTransferArrivesWhole) {
    const QByteArray bytes = Pattern(static_cast<int>(3 * kUsbWriteChunkBytes + 5));
    EXPECT_NE(Write(handle.get(), bytes), 0);
    EXPECT_EQ(printer->received(0x01).toHex(), bytes.toHex());
}

// A count beyond 32 bits is the count: the write is not cut to its low bits (which here would
// be 16 bytes, sent successfully). The device goes away after 64 bytes, which ends it.
TEST_F(UsbWriteTest, ACountBeyondThirtyTwoBitsIsNotCutShort) {
    const QByteArray bytes = Pattern(static_cast<int>(kUsbWriteChunkBytes));
    printer->setGoneAfter(64);
    const std::int64_t count = (std::int64_t{1} << 32) + 16;
    EXPECT_EQ(
        UsbWrite(handle.get(), reinterpret_cast<const std::uint8_t*>(bytes.constData()), count), 0);
    EXPECT_EQ(printer->received(0x01).toHex(), bytes.left(64).toHex());
}

}  // namespace
