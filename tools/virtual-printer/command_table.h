#pragma once

// The interpreter's table of commands: for each, its prefix, the shape of its parameters, the
// most it may declare, and the member that carries it out.

#include <span>
#include <string_view>

#include "tools/virtual-printer/command_shape.h"
#include "tools/virtual-printer/escpos_interpreter.h"

struct CommandRow {
    std::string_view prefix;  // the bytes that name the command
    const char* name;         // as the event log shows it
    ParamShape shape;
    // Carries out a whole command of `length` bytes (every shape but Parsed).
    void (EscPosInterpreter::*handle)(const std::uint8_t* p, std::size_t length) = nullptr;
    // Measures and carries out a Parsed command, from the bytes there so far.
    EscPosInterpreter::Step (EscPosInterpreter::*parse)(const std::uint8_t* p,
                                                        std::size_t n) = nullptr;
    // The most a command may declare; more is refused at its header (0: kMaxCommandBytes).
    std::size_t limit = 0;
};

// The row whose prefix starts p (the longest one), or nullptr. `needMore` is set when the
// bytes there so far are the start of a longer prefix and more must come to decide.
const CommandRow* FindCommand(const std::uint8_t* p, std::size_t n, bool* needMore);

// Every row, for the tests and the documentation.
std::span<const CommandRow> CommandRows();
