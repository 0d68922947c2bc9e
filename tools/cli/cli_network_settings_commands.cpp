// The commands of the printer network and Wi-Fi settings dialog.
#include "cli_args.h"
#include "cli_commands.h"

QList<CliCommand> NetworkSettingsCliCommands() {
    return {};
}
