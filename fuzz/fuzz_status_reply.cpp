// libFuzzer target: the network printer's status replies. Whatever a receive brings (its first
// bytes, of any count up to the receive buffer), the status value is its first four bytes and
// every lamp shows what its status bit says.
#include <cstdint>
#include <cstdlib>

#include <cstring>
#include "fuzz/fuzz_check.h"

#include "netadmin/net_monitor.h"
#include "netadmin/printer_status.h"
#include "netadmin/status_poll.h"

namespace {

bool Bit(std::uint32_t value, int bit) {
    return (value >> bit) & 1u;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A receive never gives more than the buffer holds: one reply per buffer-full.
    for (std::size_t offset = 0; offset < size || offset == 0;
         offset += NetMonitor::kReplyBufferSize) {
        const int count =
            static_cast<int>(std::min<std::size_t>(size - offset, NetMonitor::kReplyBufferSize));
        // A copy of exactly `count` bytes, so that reading past them is caught.
        std::uint8_t* reply = new std::uint8_t[count > 0 ? count : 1];
        if (count > 0) {
            std::memcpy(reply, data + offset, static_cast<std::size_t>(count));
        }
        const std::uint32_t status = StatusValue(reply, count);
        std::uint32_t expected = 0;
        for (int i = 0; i < 4; ++i) {
            expected = (expected << 8) | (i < count ? reply[i] : 0u);
        }
        delete[] reply;
        FUZZ_CHECK(status == expected);

        StatusPoll poll;
        poll.connected = true;
        poll.status = status;
        const LampStates lamps = poll.lamps();
        const auto redWhen = [](bool set) { return set ? Lamp::Red : Lamp::Green; };
        FUZZ_CHECK(lamps[kLampNoPaper] == redWhen(Bit(status, 10) || Bit(status, 11)));
        FUZZ_CHECK(lamps[kLampAutoRecoverableError] == redWhen(Bit(status, 22)));
        FUZZ_CHECK(lamps[kLampFatalError] == redWhen(Bit(status, 21)));
        FUZZ_CHECK(lamps[kLampFeedPaper] == redWhen(Bit(status, 30)));
        FUZZ_CHECK(lamps[kLampCoverOpen] == redWhen(Bit(status, 29)));
        FUZZ_CHECK(lamps[kLampCashDrawer] == (Bit(status, 26) ? Lamp::Green : Lamp::Red));
        FUZZ_CHECK(lamps[kLampOnline] == redWhen(Bit(status, 27)));
        for (int lamp : {kLampBusy, kLampPaperNearEnd, kLampCutter}) {
            FUZZ_CHECK(lamps[lamp] == Lamp::Green);
        }
        // Drawn over all-black lamps (the monitor dialog), only the set bits change.
        LampStates over = AllLamps(Lamp::Black);
        ShowStatusBits(status, over);
        for (int lamp = 0; lamp < kLampCount; ++lamp) {
            FUZZ_CHECK(over[lamp] == Lamp::Black || over[lamp] == lamps[lamp]);
        }
        if (size == 0) {
            break;
        }
    }
    return 0;
}
