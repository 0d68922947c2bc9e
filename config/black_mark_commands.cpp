#include "config/black_mark_commands.h"

#include <cmath>

#include "core/ansi_text.h"
#include "core/program_state.h"
#include "link/settings_command.h"

namespace {

constexpr double kImpactStep = 0.176;    // mm per dot of the impact model
constexpr double kImpactCutter = 45.0;   // mm from the mark sensor to the cutter
constexpr double kImpactPrintHead = 18;  // mm from the print head to the cutter

std::uint8_t Low(std::int64_t n) {
    return static_cast<std::uint8_t>(n & 0xFF);
}
std::uint8_t High(std::int64_t n) {
    return static_cast<std::uint8_t>((n >> 8) & 0xFF);
}

// Truncation toward zero, then the low 16 bits (two's complement for a negative count).
std::uint16_t TruncatedDots(double dots) {
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(std::trunc(dots)) & 0xFFFF);
}

Bytes DistanceCommand(std::uint8_t function, int millimetres) {
    const std::int64_t n = 8LL * millimetres;
    return SettingsCommand(function, {0x04, 0x05, 0x06, Low(n), High(n), 0x00});
}

Bytes MarkPosition(std::uint8_t a, int direction, std::uint16_t dots) {
    return {0x1D,      0x28,       0x46, 0x04, 0x00, a, static_cast<std::uint8_t>(direction),
            Low(dots), High(dots), 0x00};
}

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

Bytes Join(std::initializer_list<std::uint8_t> bytes) {
    return Bytes(bytes);
}

}  // namespace

Bytes BlackMarkModeCommand(bool open) {
    return open ? SettingsCommand(0x80, {0x04, 0x05, 0x06, 0x44})
                : SettingsCommand(0x80, {0x04, 0x05, 0x06, 0x66, 0x00});
}

Bytes BlackMarkMaxLengthCommand(int millimetres) {
    return DistanceCommand(0x81, millimetres);
}

Bytes BlackMarkMaxWidthCommand(int millimetres) {
    return DistanceCommand(0x82, millimetres);
}

BlmOffset MaxWidthOffset(int millimetres) {
    const std::int64_t n = 8LL * millimetres;
    return {Low(n), High(n)};
}

std::uint16_t CutOffsetDots(int model, int x, int l) {
    if (model != MODEL_POS76) {
        return static_cast<std::uint16_t>((8LL * x) & 0xFFFF);
    }
    const double mm =
        x <= kImpactCutter ? kImpactCutter - x : static_cast<double>(l) - x + kImpactCutter;
    return TruncatedDots(mm / kImpactStep);
}

std::uint16_t PrintStartDots(int model, int p, BlmOffset offset) {
    const std::uint16_t n = model != MODEL_POS76
                                ? static_cast<std::uint16_t>((8LL * p + offset.lo) & 0xFFFF)
                                : TruncatedDots((p - kImpactPrintHead) / kImpactStep + offset.lo);
    return static_cast<std::uint16_t>((n & 0xFF) | ((((n >> 8) + offset.hi) & 0xFF) << 8));
}

Bytes CutOffsetCommand(int direction, std::uint16_t dots) {
    return MarkPosition(0x02, direction, dots);
}

Bytes PrintStartCommand(int direction, std::uint16_t dots) {
    return MarkPosition(0x01, direction, dots);
}

Bytes TicketBlock(const QString& line, std::size_t size) {
    Bytes block = ToAnsiBytes(line);
    if (block.size() >= size) {
        // Keep whole characters and the line feed, and one NUL after them.
        QString text = line;
        const bool feed = text.endsWith(u'\n');
        if (feed) {
            text.chop(1);
        }
        const std::size_t room = size - 1 - (feed ? 1 : 0);
        do {
            block = ToAnsiBytes(text);
            text.chop(1);
        } while (block.size() > room);
        if (feed) {
            block.push_back(0x0A);
        }
    }
    block.resize(size, 0x00);
    return block;
}

std::vector<Bytes> BlackMarkTicket(int ticket, int p, int x, int direction) {
    const bool back = direction == kBackDirection;
    switch (ticket) {
        case 1:
            return {Join({0x1D, 0x0C}),
                    TicketBlock(Utf8("    从此处位置开始打印,距切撕纸处 %1 mm\n").arg(p), 50),
                    TicketBlock(Utf8(back ? "    切纸位置: 距黑标(退纸方向)处 %1 mm\n"
                                          : "    切纸位置: 距黑标(进纸方向)处 %1 mm\n")
                                    .arg(x),
                                50),
                    Join({0x1D, 0x56, 0x30})};
        case 2:
            return {Join({0x1D, 0x0C}), TicketBlock(Utf8("          下一个打印在此处！\n"), 42),
                    TicketBlock(Utf8("           距切撕纸处 %1 mm\n").arg(p), 40)};
        case 3:
            return {TicketBlock(Utf8("      走纸到下一个切纸位置处切纸测试\n"), 40),
                    TicketBlock(Utf8(back ? "           距黑标(退纸方向)处 %1 mm\n"
                                          : "           距黑标(进纸方向)处 %1 mm\n")
                                    .arg(x),
                                40),
                    Join({0x0A, 0x1D, 0x56, 0x01})};
        default:
            return {};
    }
}
