// The print buffer of a printer that cannot print: real-time requests answered from the bytes
// as they come (cut anywhere by the reads), the rest kept in order; the automatic status's bits.
#include <gtest/gtest.h>

#include "tests/virtual_printer/interpreter_rig.h"
#include "tools/virtual-printer/print_hold.h"
#include "tools/virtual-printer/status_back.h"

namespace {

TEST(PrintHold, RealTimeRequestsAreAnsweredOnceHoweverTheReadsCutThem) {
    PrinterConditions conditions;
    conditions.paperOut = true;
    const Bytes stream = Hex("41 10 04 01 42 10 04 04 10 05 02 10 04 09 43");
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        PrintHold hold;
        std::vector<PrinterEvent> events;
        Bytes reply = hold.hold(1, stream.data(), cut, conditions, events);
        const Bytes rest =
            hold.hold(2, stream.data() + cut, stream.size() - cut, conditions, events);
        reply.insert(reply.end(), rest.begin(), rest.end());
        // DLE EOT 9 names no status; DLE ENQ is only logged.
        EXPECT_EQ(reply, Hex("1A 72")) << cut;
        EXPECT_EQ(events.size(), 3u) << cut;
        Bytes kept;
        for (const PrintHold::Chunk& chunk : hold.take()) {
            kept.insert(kept.end(), chunk.bytes.begin(), chunk.bytes.end());
        }
        EXPECT_EQ(kept, stream) << cut;
        EXPECT_TRUE(hold.empty());
    }
}

TEST(PrintHold, IsFullAtThePrintBufferSize) {
    PrinterConditions conditions;
    std::vector<PrinterEvent> events;
    PrintHold hold;
    const Bytes piece(kPrintBufferBytes - 1, 'x');
    hold.hold(1, piece.data(), piece.size(), conditions, events);
    EXPECT_FALSE(hold.full());
    hold.hold(1, piece.data(), 1, conditions, events);
    EXPECT_TRUE(hold.full());
    hold.take();
    EXPECT_FALSE(hold.full());
}

TEST(StatusBack, EachConditionSetsItsBitsAndWakesOnlyItsOwnMask) {
    struct Case {
        void (*apply)(PrinterConditions&);
        const char* status;
        int mask;  // the GS a bit that watches it
    };
    const Case cases[] = {
        {[](PrinterConditions& c) { c.drawerOpen = true; }, "14 00 00 00", 0x01},
        {[](PrinterConditions& c) { c.offline = true; }, "18 00 00 00", 0x02},
        {[](PrinterConditions& c) { c.feeding = true; }, "50 00 00 00", 0x02},
        {[](PrinterConditions& c) { c.error = PrinterError::Fatal; }, "18 20 00 00", 0x04},
        {[](PrinterConditions& c) { c.nearEnd = true; }, "10 00 03 00", 0x08},
        {[](PrinterConditions& c) { c.paperOut = true; }, "18 00 0C 00", 0x08},
    };
    const PrinterConditions idle;
    EXPECT_EQ(AutomaticStatus(idle), Hex("10 00 00 00"));
    for (const Case& c : cases) {
        PrinterConditions changed;
        c.apply(changed);
        EXPECT_EQ(AutomaticStatus(changed), Hex(c.status)) << c.status;
        for (const int mask : {0x01, 0x02, 0x04, 0x08}) {
            // Paper out and errors stop the printer: they also change online/offline.
            const bool stops = PrintingHalted(changed) && mask == 0x02;
            EXPECT_EQ(StatusBackDue(mask, idle, changed), mask == c.mask || stops)
                << c.status << " mask " << mask;
        }
    }
}

}  // namespace
