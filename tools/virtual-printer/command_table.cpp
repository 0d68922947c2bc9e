#include "tools/virtual-printer/command_table.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using I = EscPosInterpreter;

std::size_t Word(const std::uint8_t* p) {
    return p[0] | (std::size_t{p[1]} << 8);
}

constexpr ParamShape Fixed(std::size_t count) {
    return {ParamKind::Fixed, count, 0, nullptr};
}
constexpr ParamShape Family16() {
    return {ParamKind::Word16, 1, 0, nullptr};  // a function letter, then pL pH
}
constexpr ParamShape Family32() {
    return {ParamKind::Word32, 1, 0, nullptr};  // a function letter, then p1 p2 p3 p4
}
constexpr ParamShape Counted(MeasureFn measure) {
    return {ParamKind::Counted, 0, 0, measure};
}

// ESC * m nL nH: columns of one byte (m 0, 1) or three (m 32, 33).
Extent BitImageExtent(const std::uint8_t* p, std::size_t n) {
    if (n < 5) {
        return {};
    }
    const std::uint8_t m = p[2];
    if (m != 0 && m != 1 && m != 32 && m != 33) {
        return InvalidExtent(3);
    }
    return KnownExtent(5, 5 + Word(p + 3) * (m >= 32 ? 3 : 1));
}

// GS v 0 m xL xH yL yH: x bytes a row, y rows.
Extent RasterExtent(const std::uint8_t* p, std::size_t n) {
    if (n < 8) {
        return {};
    }
    return KnownExtent(8, 8 + Word(p + 4) * Word(p + 6));
}

// GS * x y: x * 8 columns of y bytes.
Extent DownloadedImageExtent(const std::uint8_t* p, std::size_t n) {
    if (n < 4) {
        return {};
    }
    return KnownExtent(4, 4 + std::size_t{p[2]} * p[3] * 8);
}

// GS 8 L p1 p2 p3 p4 m fn: an NV graphics definition (functions 67 and 68) declaring more than
// the NV memory is refused at its header.
Extent LargeGraphicsExtent(const std::uint8_t* p, std::size_t n) {
    if (n < 7) {
        return {};
    }
    const std::size_t length = Word(p + 3) | (Word(p + 5) << 16);
    Extent extent = KnownExtent(7, 7 + length);
    if (length >= 2 && extent.total > kNvMemoryBytes && extent.total <= kMaxCommandBytes) {
        if (n < 9) {
            return {};
        }
        if (p[8] == 67 || p[8] == 68) {
            extent.limit = kNvMemoryBytes;
        }
    }
    return extent;
}

// GS k m: text ended by NUL (m 0..6) or counted by n (m 65..79).
Extent BarcodeExtent(const std::uint8_t* p, std::size_t n) {
    if (n < 3) {
        return {};
    }
    const std::uint8_t m = p[2];
    if (m <= 6) {
        static constexpr ParamShape kText{ParamKind::Terminated, 256, 0, nullptr};
        return MeasureCommand(kText, 3, p, n);
    }
    if (m >= 65 && m <= 79) {
        return n < 4 ? Extent{} : KnownExtent(4, 4 + std::size_t{p[3]});
    }
    return InvalidExtent(3);
}

// GS V m, or GS V m n for the cuts that feed first.
Extent CutExtent(const std::uint8_t* p, std::size_t n) {
    if (n < 3) {
        return {};
    }
    const std::size_t total = p[2] >= 65 ? 4 : 3;
    return KnownExtent(total, total);
}

// GS ( k pL pH cn fn ..., and Tarnwick's own short QR form GS ( k 30 67|69|80|81.
Extent TwoDimensionalCodeExtent(const std::uint8_t* p, std::size_t n) {
    if (n < 5) {
        return {};
    }
    if (p[3] == 0x30) {
        switch (p[4]) {
            case 0x67:
            case 0x69:
                return KnownExtent(6, 6);
            case 0x80:
                return n < 7 ? Extent{} : KnownExtent(7, 7 + Word(p + 5));
            case 0x81:
                return KnownExtent(5, 5);
            default:
                break;
        }
    }
    return KnownExtent(5, 5 + Word(p + 3));
}

// ESC Z m n k dL dH: a QR code in one command.
Extent QrShortFormExtent(const std::uint8_t* p, std::size_t n) {
    return n < 7 ? Extent{} : KnownExtent(7, 7 + Word(p + 5));
}

// FS q n, then per image xL xH yL yH and x * y * 8 bytes. An image that would overflow the NV
// memory is refused at its own header.
Extent NvDefineExtent(const std::uint8_t* p, std::size_t n) {
    if (n < 3) {
        return {};
    }
    std::size_t offset = 3;
    for (int i = 0; i < p[2]; ++i) {
        if (n < offset + 4) {
            return {};
        }
        const std::size_t size = Word(p + offset) * Word(p + offset + 2) * 8;
        const std::size_t end = offset + 4 + size;
        if (end > kNvMemoryBytes || (i + 1 < p[2] && n < end)) {
            return KnownExtent(offset + 4, end);
        }
        offset = end;
    }
    return KnownExtent(3, offset);
}

// ESC & y c1 c2, then per character x and y * x bytes.
Extent UserCharactersExtent(const std::uint8_t* p, std::size_t n) {
    if (n < 5) {
        return {};
    }
    if (p[4] < p[3]) {
        return InvalidExtent(5);
    }
    std::size_t offset = 5;
    for (int c = p[3]; c <= p[4]; ++c) {
        if (n <= offset) {
            return {};
        }
        offset += 1 + std::size_t{p[2]} * p[offset];
    }
    return KnownExtent(5, offset);
}

// DLE DC4 fn: most functions take two more bytes; 7 takes one, 8 seven.
Extent RealTimeRequestExtent(const std::uint8_t* p, std::size_t n) {
    if (n < 3) {
        return {};
    }
    const std::size_t total = p[2] == 7 ? 4 : p[2] == 8 ? 10 : 5;
    return KnownExtent(total, total);
}

}  // namespace

std::span<const CommandRow> CommandRows() {
    using namespace std::string_view_literals;
    // Prefixes in octal (ESC \033, FS \034, GS \035, DLE \020): an octal escape ends after three
    // digits, so the letter after it stays a letter.
    static const CommandRow kRows[] = {
        // Single bytes.
        {"\x00"sv, "NUL", Fixed(0), &I::ignore},
        {"\x0D"sv, "CR", Fixed(0), &I::ignore},
        {"\x18"sv, "CAN", Fixed(0), &I::cancelPage},
        {"\x0A"sv, "LF", Fixed(0), &I::lineFeed},
        {"\x0C"sv, "FF", Fixed(0), &I::formFeed},
        {"\x09"sv, "HT", Fixed(0), &I::tab},
        {"\x02\x03\x80"sv, "print H", Fixed(1), &I::impactCommand},
        {"\x02\x04\x80"sv, "set Delta", Fixed(2), &I::impactCommand},
        // Real-time commands.
        {"\020\x04"sv, "DLE EOT", Fixed(1), &I::realTimeStatus},
        {"\020\x05"sv, "DLE ENQ", Fixed(1), &I::realTimeRequest},
        {"\020\x14"sv, "DLE DC4", Counted(RealTimeRequestExtent), &I::realTimeRequest},
        // ESC.
        {"\033@"sv, "ESC @", Fixed(0), &I::initialise},
        {"\033J"sv, "ESC J", Fixed(1), &I::printAndFeed},
        {"\033d"sv, "ESC d", Fixed(1), &I::printAndFeed},
        {"\033a"sv, "ESC a", Fixed(1), &I::align},
        {"\033!"sv, "ESC !", Fixed(1), &I::printMode},
        {"\033E"sv, "ESC E", Fixed(1), &I::emphasis},
        {"\033G"sv, "ESC G", Fixed(1), &I::doubleStrike},
        {"\033-"sv, "ESC -", Fixed(1), &I::underline},
        {"\033M"sv, "ESC M", Fixed(1), &I::font},
        {"\033t"sv, "ESC t", Fixed(1), &I::codePage},
        {"\0332"sv, "ESC 2", Fixed(0), &I::lineSpacing},
        {"\0333"sv, "ESC 3", Fixed(1), &I::lineSpacing},
        {"\033p"sv, "ESC p", Fixed(3), &I::drawerPulse},
        {"\033v"sv, "ESC v", Fixed(1), &I::configStatus},
        {"\033*"sv, "ESC *", Counted(BitImageExtent), &I::bitImage},
        {"\033$"sv, "ESC $", Fixed(2), &I::position},
        {"\033\\"sv, "ESC \\", Fixed(2), &I::position},
        {"\033D"sv, "ESC D", {ParamKind::Terminated, 33, 0, nullptr}, &I::tabPositions},
        {"\033 "sv, "ESC SP", Fixed(1), &I::rightSpacing},
        {"\033R"sv, "ESC R", Fixed(1), &I::accepted},
        {"\033U"sv, "ESC U", Fixed(1), &I::accepted},
        {"\033V"sv, "ESC V", Fixed(1), &I::rotation},
        {"\033{"sv, "ESC {", Fixed(1), &I::upsideDown},
        {"\033r"sv, "ESC r", Fixed(1), &I::printColour},
        {"\033%"sv, "ESC %", Fixed(1), &I::accepted},
        {"\033?"sv, "ESC ?", Fixed(1), &I::accepted},
        {"\033="sv, "ESC =", Fixed(1), &I::accepted},
        {"\033u"sv, "ESC u", Fixed(1), &I::accepted},
        {"\033e"sv, "ESC e", Fixed(1), &I::accepted},
        {"\033T"sv, "ESC T", Fixed(1), &I::printDirection},
        {"\0334"sv, "ESC 4", Fixed(1), &I::italic},
        {"\0335"sv, "ESC 5", Fixed(0), &I::italic},
        {"\033c"sv, "ESC c", Fixed(2), &I::accepted},
        {"\033B"sv, "ESC B", Fixed(2), &I::accepted},
        {"\033W"sv, "ESC W", Fixed(8), &I::printArea},
        {"\033L"sv, "ESC L", Fixed(0), &I::pageMode},
        {"\033S"sv, "ESC S", Fixed(0), &I::pageMode},
        {"\033\x0C"sv, "ESC FF", Fixed(0), &I::printPage},
        {"\033i"sv, "ESC i", Fixed(0), &I::accepted},
        {"\033m"sv, "ESC m", Fixed(0), &I::accepted},
        {"\033<"sv, "ESC <", Fixed(0), &I::accepted},
        {"\033&"sv, "ESC &", Counted(UserCharactersExtent), &I::accepted},
        {"\033Z"sv, "ESC Z", Counted(QrShortFormExtent), &I::qrShortForm},
        {"\033("sv, "ESC (", Family16(), &I::skipped},
        // FS.
        {"\034&"sv, "FS &", Fixed(0), &I::chineseMode},
        {"\034."sv, "FS .", Fixed(0), &I::chineseMode},
        {"\034!"sv, "FS !", Fixed(1), &I::chineseSetting},
        {"\034W"sv, "FS W", Fixed(1), &I::chineseSetting},
        {"\034-"sv, "FS -", Fixed(1), &I::chineseSetting},
        {"\034C"sv, "FS C", Fixed(1), &I::chineseSetting},
        {"\034S"sv, "FS S", Fixed(2), &I::chineseSetting},
        {"\034r"sv, "FS r", Fixed(1), &I::chineseSetting},
        {"\034?"sv, "FS ?", Fixed(2), &I::accepted},
        {"\0342"sv, "FS 2", Fixed(74), &I::accepted},
        {"\034p"sv, "FS p", Fixed(2), &I::nvPrint},
        {"\034q"sv, "FS q", Counted(NvDefineExtent), &I::nvDefine, nullptr, kNvMemoryBytes},
        {"\034("sv, "FS (", Family16(), &I::skipped},
        // GS.
        {"\035V"sv, "GS V", Counted(CutExtent), &I::cutCommand},
        {"\035!"sv, "GS !", Fixed(1), &I::characterSize},
        {"\035B"sv, "GS B", Fixed(1), &I::reverse},
        {"\035h"sv, "GS h", Fixed(1), &I::barcodeSetting},
        {"\035w"sv, "GS w", Fixed(1), &I::barcodeSetting},
        {"\035H"sv, "GS H", Fixed(1), &I::barcodeSetting},
        {"\035f"sv, "GS f", Fixed(1), &I::barcodeSetting},
        {"\035a"sv, "GS a", Fixed(1), &I::statusBack},
        {"\035b"sv, "GS b", Fixed(1), &I::barcodeSetting},
        {"\035E"sv, "GS E", Fixed(1), &I::barcodeSetting},
        {"\035/"sv, "GS /", Fixed(1), &I::printDownloaded},
        {"\035r"sv, "GS r", Fixed(1), &I::statusRequest},
        {"\035I"sv, "GS I", Fixed(1), &I::statusRequest},
        {"\035L"sv, "GS L", Fixed(2), &I::wordSetting},
        {"\035W"sv, "GS W", Fixed(2), &I::areaWidth},
        {"\035P"sv, "GS P", Fixed(2), &I::wordSetting},
        {"\035$"sv, "GS $", Fixed(2), &I::verticalPosition},
        {"\035\\"sv, "GS \\", Fixed(2), &I::verticalPosition},
        {"\035T"sv, "GS T", Fixed(0), &I::lineStart},
        {"\035\x0C"sv, "GS FF", Fixed(0), &I::markFeed},
        {"\035:"sv, "GS :", Fixed(0), &I::accepted},
        {"\035Z"sv, "GS Z", Fixed(1), &I::accepted},
        {"\035k"sv, "GS k", Counted(BarcodeExtent), &I::barcode},
        {"\035v0"sv, "GS v 0", Counted(RasterExtent), &I::raster},
        {"\035*"sv, "GS *", Counted(DownloadedImageExtent), &I::defineDownloaded},
        {"\035(L"sv, "GS ( L", {ParamKind::Word16, 0, 0, nullptr}, &I::graphics},
        {"\0358L"sv, "GS 8 L", Counted(LargeGraphicsExtent), &I::graphics},
        {"\035(F"sv, "GS ( F", {ParamKind::Word16, 0, 0, nullptr}, &I::blackMark},
        {"\035(k"sv, "GS ( k", Counted(TwoDimensionalCodeExtent), &I::twoDimensionalCode},
        {"\035("sv, "GS (", Family16(), &I::skipped},
        {"\0358"sv, "GS 8", Family32(), &I::skipped},
        // The printer's own settings frames, 1F 1B 1F and a function byte.
        {"\x1F"sv, "settings", {ParamKind::Parsed, 0, 0, nullptr}, nullptr, &I::parseSettings},
    };
    return kRows;
}

const CommandRow* FindCommand(const std::uint8_t* p, std::size_t n, bool* needMore) {
    // Rows by first byte, the longest prefixes first.
    static const auto kIndex = [] {
        std::array<std::vector<const CommandRow*>, 256> index;
        for (const CommandRow& row : CommandRows()) {
            index[static_cast<std::uint8_t>(row.prefix[0])].push_back(&row);
        }
        for (auto& rows : index) {
            std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
                return a->prefix.size() > b->prefix.size();
            });
        }
        return index;
    }();
    *needMore = false;
    for (const CommandRow* row : kIndex[p[0]]) {
        const std::size_t have = std::min(n, row->prefix.size());
        if (!std::equal(p, p + have, reinterpret_cast<const std::uint8_t*>(row->prefix.data()))) {
            continue;
        }
        if (have < row->prefix.size()) {
            *needMore = true;
            return nullptr;
        }
        return row;
    }
    return nullptr;
}
