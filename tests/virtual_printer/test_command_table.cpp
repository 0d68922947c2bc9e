// The interpreter's command table: every command is taken by its declared length, whole or in
// pieces, so the text after it prints; what a printer could not hold is refused at its header.
#include <gtest/gtest.h>

#include <map>

#include "core/hex_bytes.h"
#include "tests/virtual_printer/interpreter_rig.h"
#include "tools/virtual-printer/command_table.h"
#include "tools/virtual-printer/escpos_interpreter.h"

namespace {

Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A whole command for each row: the counted ones from real examples, the rest by their shape.
Bytes Sample(const CommandRow& row) {
    static const std::map<std::string, const char*> kCounted = {
        {"DLE DC4", "10 14 01 00 01"},
        {"ESC *", "1B 2A 00 02 00 FF 81"},
        {"ESC &", "1B 26 03 41 42 02 01 02 03 04 05 06 01 07 08 09"},
        {"ESC Z", "1B 5A 00 01 03 03 00 41 42 43"},
        {"FS q", "1C 71 01 01 00 01 00 01 02 03 04 05 06 07 08"},
        {"GS V", "1D 56 42 10"},
        {"GS k", "1D 6B 49 03 7B 42 31"},
        {"GS v 0", "1D 76 30 00 01 00 02 00 FF 00"},
        {"GS *", "1D 2A 01 01 01 02 03 04 05 06 07 08"},
        {"GS 8 L", "1D 38 4C 03 00 00 00 30 31 32"},
        {"GS ( k", "1D 28 6B 03 00 31 43 04"},
        {"settings", "1F 1B 1F FF 10 00 00"},
    };
    Bytes bytes(row.prefix.begin(), row.prefix.end());
    switch (row.shape.kind) {
        case ParamKind::Fixed:
            bytes.insert(bytes.end(), row.shape.count, 0x01);
            return bytes;
        case ParamKind::Terminated:
            return Join(bytes, Hex("08 10 00"));
        case ParamKind::Word16:
            bytes.insert(bytes.end(), row.shape.count, 'A');
            return Join(bytes, Hex("04 00 01 00 10 00"));
        case ParamKind::Word32:
            bytes.insert(bytes.end(), row.shape.count, 'B');
            return Join(bytes, Hex("03 00 00 00 30 31 32"));
        case ParamKind::Counted:
        case ParamKind::Parsed:
            break;
    }
    const auto found = kCounted.find(row.name);
    return found == kCounted.end() ? Bytes{} : Hex(found->second);
}

// Feeds the pieces, then reports what was printed and logged.
struct Outcome {
    QStringList ops;
    QStringList commands;
    QString lastText;
};

Outcome Interpret(const std::vector<Bytes>& pieces) {
    Rig rig;
    for (const Bytes& piece : pieces) {
        rig.interpreter.feed(piece);
    }
    Outcome outcome{rig.sink.ops, {}, {}};
    for (const PrinterEvent& event : rig.interpreter.takeEvents()) {
        outcome.commands << event.command;
        if (event.command == QLatin1String("text")) {
            outcome.lastText = event.meaning;
        }
    }
    return outcome;
}

TEST(CommandTable, EveryRowWholeOrCutAnywhereLeavesTheFollowingTextPrinting) {
    const Bytes text = Hex("4F 4B 0A");  // "OK" and a line feed
    for (const CommandRow& row : CommandRows()) {
        const Bytes sample = Sample(row);
        ASSERT_FALSE(sample.empty()) << row.name << ": no sample";
        bool needMore = true;
        ASSERT_EQ(FindCommand(sample.data(), sample.size(), &needMore), &row) << row.name;

        const Outcome whole = Interpret({Join(sample, text)});
        EXPECT_FALSE(whole.commands.contains(QStringLiteral("unknown")))
            << row.name << ": " << whole.commands.join(' ').toStdString();
        EXPECT_TRUE(whole.lastText.endsWith(QStringLiteral("OK")))
            << row.name << ": " << whole.lastText.toStdString();
        for (std::size_t cut = 1; cut < sample.size(); ++cut) {
            const Bytes head(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(cut));
            const Bytes tail(sample.begin() + static_cast<std::ptrdiff_t>(cut), sample.end());
            const Outcome pieces = Interpret({head, Join(tail, text)});
            EXPECT_EQ(pieces.commands, whole.commands) << row.name << " cut at " << cut;
            EXPECT_EQ(pieces.ops, whole.ops) << row.name << " cut at " << cut;
        }
    }
}

// Functions of the length-prefixed families the printer does not carry out are taken whole,
// never printed as text: the stray "A0" before every receipt of some clients, images stored
// in the print buffer.
TEST(CommandTable, UnknownFunctionsOfTheLengthFamiliesAreTakenWhole) {
    const char* const cases[] = {
        "1C 28 41 02 00 30 30",
        "1D 28 4C 0B 00 30 70 30 01 01 31 08 00 01 00 FF 1D 28 4C 02 00 30 32",
        "1D 38 4C 0B 00 00 00 30 70 30 01 01 31 08 00 01 00 FF",
        "1D 28 6B 04 00 30 41 00 00",
        "1B 28 41 03 00 61 64 01",
    };
    for (const char* bytes : cases) {
        const Outcome outcome = Interpret({Join(Hex(bytes), Hex("48 69 0A"))});
        EXPECT_FALSE(outcome.commands.contains(QStringLiteral("unknown"))) << bytes;
        EXPECT_EQ(outcome.lastText, QStringLiteral("Hi")) << bytes;
        EXPECT_EQ(outcome.ops.filter(QStringLiteral("line")),
                  QStringList{QStringLiteral("line Hi align 0 w1 h1")})
            << bytes;
    }
    // A long one arrives in reads of any size and is still skipped whole.
    Bytes big = Hex("1D 28 45 FF FF");
    big.resize(5 + 0xFFFF, 'x');
    const Outcome outcome = Interpret({big, Hex("48 69 0A")});
    EXPECT_EQ(outcome.commands, (QStringList{"GS ( E", "text"}));
}

TEST(CommandTable, DeclaredSizesOverWhatThePrinterHoldsAreRefusedAtTheHeader) {
    struct Case {
        const char* header;
        std::size_t skip;  // the declared data after the header
    };
    const Case cases[] = {
        // FS q declaring one image of 65535 x 65535 x 8 bytes, about 34 GB.
        {"1C 71 01 FF FF FF FF", std::size_t{0xFFFF} * 0xFFFF * 8},
        // A second NV image that no longer fits the NV memory beside the first.
        {"1C 71 02 01 00 01 00 55 55 55 55 55 55 55 55 00 01 C0 00", std::size_t{256} * 192 * 8},
        // GS 8 L declaring 4 GB.
        {"1D 38 4C FF FF FF FF", 0xFFFFFFFFu},
        // A raster image of 255 x 65535 bytes.
        {"1D 76 30 00 FF 00 FF FF", std::size_t{255} * 0xFFFF},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.interpreter.feed(Hex(c.header));
        const auto events = rig.interpreter.takeEvents();
        ASSERT_EQ(events.size(), 1u) << c.header;
        EXPECT_TRUE(events[0].meaning.contains(QStringLiteral("refused"))) << c.header;
        EXPECT_EQ(rig.interpreter.pendingBytes(), 0u) << c.header;
        EXPECT_EQ(rig.interpreter.takeSkip(), c.skip) << c.header;
        EXPECT_TRUE(rig.memory.nvImages.empty()) << c.header;
        // The skip belongs to whoever sent it: the interpreter itself prints what comes next.
        rig.interpreter.feed(Hex("4F 4B 0A"));
        EXPECT_EQ(rig.sink.ops, QStringList{"line OK align 0 w1 h1"}) << c.header;
    }
}

}  // namespace
