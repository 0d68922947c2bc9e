#include "tools/virtual-printer/command_shape.h"

#include <algorithm>

namespace {

std::size_t LittleEndian(const std::uint8_t* p, std::size_t bytes) {
    std::size_t value = 0;
    for (std::size_t i = bytes; i-- > 0;) {
        value = (value << 8) | p[i];
    }
    return value;
}

}  // namespace

Extent MeasureCommand(const ParamShape& shape, std::size_t prefixLength, const std::uint8_t* p,
                      std::size_t n) {
    switch (shape.kind) {
        case ParamKind::Fixed: {
            const std::size_t total = prefixLength + shape.count;
            return KnownExtent(total, total);
        }
        case ParamKind::Word16:
        case ParamKind::Word32: {
            const std::size_t width = shape.kind == ParamKind::Word16 ? 2 : 4;
            const std::size_t header = prefixLength + shape.count + width;
            if (n < header) {
                return {};
            }
            return KnownExtent(header, header + LittleEndian(p + header - width, width));
        }
        case ParamKind::Terminated: {
            const std::size_t limit = prefixLength + shape.count;
            const std::uint8_t* end =
                std::find(p + prefixLength, p + std::min(n, limit), shape.terminator);
            if (end != p + std::min(n, limit)) {
                const std::size_t total = static_cast<std::size_t>(end - p) + 1;
                return KnownExtent(total, total);
            }
            // No terminator where one must be: the printer drops the prefix.
            return n >= limit ? InvalidExtent(prefixLength) : Extent{};
        }
        case ParamKind::Counted:
            return shape.measure(p, n);
        case ParamKind::Parsed:
            break;
    }
    return {};
}
