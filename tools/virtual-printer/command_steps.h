#pragma once

// Small pieces every command parser of the interpreter shares: how much of the input a command
// took, its bytes as hex for the event log, and the printer's little-endian 16-bit numbers.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "tools/virtual-printer/escpos_interpreter.h"

namespace command_steps {

using Step = EscPosInterpreter::Step;

// The command is not complete yet: wait for more bytes.
inline constexpr Step kNeedMore{};

// The command took count bytes.
inline Step Took(std::size_t count) {
    return {count, 0};
}

// "1B 40 0A": the bytes as the event log shows them.
inline QString Hex(const std::uint8_t* p, std::size_t n) {
    return QString::fromLatin1(
               QByteArray(reinterpret_cast<const char*>(p), static_cast<qsizetype>(n)).toHex(' '))
        .toUpper();
}

// nL nH.
inline int Word(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}

}  // namespace command_steps
