#pragma once

// An interpreter on a recording paper, with its memory and conditions, for the unit tests.

#include "core/hex_bytes.h"
#include "tests/virtual_printer/recording_sink.h"
#include "tools/virtual-printer/escpos_interpreter.h"

inline Bytes Hex(const char* text) {
    Bytes bytes;
    HexToBytes(QByteArray(text), bytes);
    return bytes;
}

struct Rig {
    RecordingSink sink;
    PrinterMemory memory;
    PrinterConditions conditions;
    EscPosInterpreter interpreter{sink, memory, conditions};
};
