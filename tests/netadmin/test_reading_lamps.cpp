// The lamps of a status read over a link, against the exact answer bytes of each condition.
#include <gtest/gtest.h>

#include "netadmin/reading_lamps.h"

namespace {

// Lamps in index order (AutoRecoverable, Fatal, Busy, NearEnd, Drawer, Feed, Cutter, Cover,
// NoPaper, Online), one letter each: R red, G green, B black.
std::string Letters(const LampStates& lamps) {
    std::string letters;
    for (const Lamp lamp : lamps) {
        letters += lamp == Lamp::Red ? 'R' : lamp == Lamp::Green ? 'G' : 'B';
    }
    return letters;
}

using Answer = std::optional<std::uint8_t>;

StatusReading Answers(Answer n1, Answer n2 = {}, Answer n3 = {}, Answer n4 = {}) {
    StatusReading reading;
    reading.opened = true;
    reading.realTime = {n1, n2, n3, n4};
    return reading;
}

StatusReading Lines(std::uint8_t lines, bool haveBusy) {
    StatusReading reading;
    reading.opened = true;
    reading.lines = lines;
    reading.linesHaveBusy = haveBusy;
    return reading;
}

struct Case {
    const char* name;
    StatusReading reading;
    const char* lamps;
};

TEST(ReadingLamps, EachConditionLightsItsLamp) {
    const Case cases[] = {
        {"not opened", StatusReading{}, "BBBBBBBBBB"},
        {"opened, silent", Answers({}), "BBBBBBBBBR"},
        {"ready", Answers(0x12, 0x12, 0x12, 0x12), "GGGGRGGGGG"},
        {"drawer open", Answers(0x16, 0x12, 0x12, 0x12), "GGGGGGGGGG"},
        {"offline", Answers(0x1A, 0x12, 0x12, 0x12), "GGGGRGGGGR"},
        {"cover open", Answers(0x1A, 0x16, 0x12, 0x12), "GGGGRGGRGR"},
        {"feeding", Answers(0x12, 0x1A, 0x12, 0x12), "GGGGRRGGGG"},
        {"paper out", Answers(0x1A, 0x32, 0x12, 0x72), "GGGGRGGGRR"},
        {"near end", Answers(0x12, 0x12, 0x12, 0x1E), "GGGRRGGGGG"},
        {"cutter error", Answers(0x1A, 0x52, 0x1A, 0x12), "GGGGRGRGGR"},
        {"fatal error", Answers(0x1A, 0x52, 0x32, 0x12), "GRGGRGGGGR"},
        {"recoverable error", Answers(0x1A, 0x52, 0x52, 0x12), "RGGGRGGGGR"},
        // Only the first request answered: the lamps of the others stay unknown.
        {"first only", Answers(0x12), "BBGBRBBBBG"},
        {"parallel ready", Lines(0x98, true), "BGGBBBBBGG"},
        {"parallel busy, paper out", Lines(0x38, true), "BGRBBBBBRG"},
        {"parallel deselected, error", Lines(0x80, true), "BRGBBBBBGR"},
        {"USB port status ready", Lines(0x18, false), "BGBBBBBBGG"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Letters(LampsForReading(c.reading)), c.lamps) << c.name;
    }
}

TEST(ReadingLamps, OnlyWellFormedBytesCountAsAnswers) {
    for (const std::uint8_t byte : {0x12, 0x16, 0x1E, 0x7E}) {
        EXPECT_TRUE(IsRealTimeStatusByte(byte)) << int(byte);
    }
    // Noise, a line held low, a reply read at a wrong speed.
    for (const std::uint8_t byte : {0x00, 0xFF, 0x10, 0x02, 0x13, 0x92, 0xE0}) {
        EXPECT_FALSE(IsRealTimeStatusByte(byte)) << int(byte);
    }
    EXPECT_EQ(RealTimeStatusRequest(3), (Bytes{0x10, 0x04, 0x03}));
}

}  // namespace
