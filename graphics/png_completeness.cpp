#include "graphics/png_completeness.h"

#include <cstdint>

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureSize = 8;
constexpr qsizetype kChunkFrame = 12;  // length, type, CRC
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

std::uint32_t BigEndian32(const QByteArray& content, qsizetype at) {
    std::uint32_t value = 0;
    for (qsizetype i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<std::uint8_t>(content[at + i]);
    }
    return value;
}

}  // namespace

bool PngIsCutShort(const QByteArray& content) {
    if (!content.startsWith(QByteArray::fromRawData(kSignature, kSignatureSize))) {
        return false;
    }
    qsizetype at = kSignatureSize;
    while (content.size() - at >= kChunkFrame) {
        const std::uint32_t length = BigEndian32(content, at);
        if (length > kMaxChunkLength) {
            return true;
        }
        const qsizetype type = at + 4;
        if (static_cast<std::uint64_t>(content.size() - at) <
            static_cast<std::uint64_t>(length) + kChunkFrame) {
            return true;
        }
        if (content.mid(type, 4) == "IEND") {
            return false;
        }
        at += kChunkFrame + static_cast<qsizetype>(length);
    }
    return true;
}
