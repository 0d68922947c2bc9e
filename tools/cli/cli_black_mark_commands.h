#pragma once

#include "cli_commands.h"

// The commands of the black-mark dialog.
QList<CliCommand> BlackMarkCliCommands();
