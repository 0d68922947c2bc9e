// The commands of the driver print test.
#include "cli_args.h"
#include "cli_commands.h"

QList<CliCommand> DriverTestCliCommands() {
    return {};
}
