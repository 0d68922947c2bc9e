// The commands of the advanced, DIP, Bluetooth and black-mark dialogs.
#include "cli_args.h"
#include "cli_commands.h"

QList<CliCommand> ConfigCliCommands() {
    return {};
}
