// libFuzzer target: the hex text of the send boxes. Any text parses without a crash to at most
// one byte per digit, and bytes written out as hex text in each layout the parser accepts come
// back unchanged.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_check.h"

#include "core/hex_bytes.h"

namespace {

QByteArray HexDigit(int value, bool upper) {
    return QByteArray(1, (upper ? "0123456789ABCDEF" : "0123456789abcdef")[value & 0xF]);
}

// The bytes as text: "1B 40", "1b40", "1B\r\n40", or with a lone digit for small values
// ("1 B" style only where a separator follows, so the digit stays a byte of its own).
QByteArray AsHexText(const Bytes& bytes, int layout) {
    static const char* const kSeparators[] = {" ", "", "\r\n", "\n", "  ", "\r"};
    const QByteArray separator(kSeparators[layout % 6]);
    const bool upper = (layout / 6) % 2 == 0;
    const bool loneDigits = (layout / 12) % 2 == 1 && !separator.isEmpty();
    QByteArray text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        if (!(loneDigits && bytes[i] < 16)) {
            text += HexDigit(bytes[i] >> 4, upper);
        }
        text += HexDigit(bytes[i], upper);
    }
    if (layout & 0x40) {
        text = separator + text + separator;  // leading and trailing separators do not count
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Any text: a result of 0 leaves nothing behind; otherwise one byte per one or two digits.
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Bytes parsed{0xEE};
    const int count = HexToBytes(text, parsed);
    FUZZ_CHECK(count >= 0 && static_cast<std::size_t>(count) == parsed.size());
    FUZZ_CHECK(static_cast<std::size_t>(count) <= size);

    // Bytes -> hex text -> the same bytes.
    if (size == 0) {
        return 0;
    }
    const int layout = data[0];
    const Bytes bytes(data + 1, data + size);
    Bytes back{0xEE};
    const int n = HexToBytes(AsHexText(bytes, layout), back);
    FUZZ_CHECK(back == bytes && static_cast<std::size_t>(n) == bytes.size());
    return 0;
}
