#pragma once

// One command against many network printers: each printer on its own connection (a link
// manager of its own whose settings carry that printer's address), several at once, one result
// line per printer and a summary.

#include <QStringList>

#include "cli_commands.h"
#include "cli_options.h"

struct ProgramState;

// Runs the command for every printer the line names; the exit status: 0 when every printer
// succeeded, 1 when any failed, 2 for a usage error (then nothing is sent to any printer).
// The program state must hold the applied link options.
int RunBatch(const CliCommand& command, const ProgramState& state, const CommandLine& line);
