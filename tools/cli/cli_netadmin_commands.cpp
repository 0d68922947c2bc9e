// The commands of the network administration (address assignment, connection test, status).
#include "cli_args.h"
#include "cli_commands.h"

QList<CliCommand> NetworkAdminCliCommands() {
    return {};
}
