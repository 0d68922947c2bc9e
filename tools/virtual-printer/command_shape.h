#pragma once

// How long a command is: the shape of the parameters after its prefix, and the length they
// declare. Pure arithmetic over the bytes seen so far, so that every command, understood or
// not, is taken whole and a length can be judged before its data arrives.

#include <cstddef>
#include <cstdint>

enum class ParamKind {
    Fixed,       // `count` parameter bytes
    Word16,      // `count` bytes (a function letter), then pL pH and that many bytes
    Word32,      // `count` bytes, then p1 p2 p3 p4 and that many bytes
    Terminated,  // bytes up to and including `terminator`, at most `count` of them
    Counted,     // a length given by earlier bytes, worked out by `measure`
    Parsed,      // the handler measures the command itself (the settings frames)
};

// What the bytes seen so far tell of a command.
struct Extent {
    enum State { NeedMore, Known, Invalid };
    State state = NeedMore;
    std::size_t header = 0;  // the prefix and the parameters that give the length
    std::size_t total = 0;   // the whole command as declared (Known)
    std::size_t limit = 0;   // the most this command may declare (0: its row's limit)
};

// p is the whole command from its first byte, n the bytes of it there so far.
using MeasureFn = Extent (*)(const std::uint8_t* p, std::size_t n);

struct ParamShape {
    ParamKind kind = ParamKind::Fixed;
    std::size_t count = 0;
    std::uint8_t terminator = 0;
    MeasureFn measure = nullptr;
};

// The extent of a command whose prefix is prefixLength bytes long.
Extent MeasureCommand(const ParamShape& shape, std::size_t prefixLength, const std::uint8_t* p,
                      std::size_t n);

inline Extent KnownExtent(std::size_t header, std::size_t total) {
    return {Extent::Known, header, total};
}
inline Extent InvalidExtent(std::size_t skip) {
    return {Extent::Invalid, skip, skip};
}
