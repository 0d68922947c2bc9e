#pragma once

#include <QString>
#include <QStringList>

class LinkManager;
struct ProgramState;

// Exit statuses of the command-line tool.
enum CliExit : int { kExitOk = 0, kExitPrinterFailed = 1, kExitUsage = 2 };

struct CliCommand {
    const char* name;
    const char* synopsis;  // arguments, for the help text
    const char* summary;   // one line, for the help text
    // Runs the command against the printer behind links; the run's state gives the printer
    // model and the status port.
    int (*run)(LinkManager& links, const ProgramState& state, const QStringList& arguments);
};

// Every command the tool knows, in the order of the help text.
const QList<CliCommand>& CliCommands();
const CliCommand* FindCliCommand(const QString& name);

// The commands by the part of the program whose buttons they stand for, each list in its own
// file: the main window's (cli_commands.cpp), the advanced, DIP, Bluetooth and black-mark dialogs'
// (cli_config_commands.cpp), the printer network settings' (cli_network_settings_commands.cpp),
// the network administration's (cli_netadmin_commands.cpp) and the driver test's
// (cli_driver_test_commands.cpp); discovery of the network printers (cli_discover.cpp).
const QList<CliCommand>& MainWindowCliCommands();
QList<CliCommand> ConfigCliCommands();
QList<CliCommand> NetworkSettingsCliCommands();
QList<CliCommand> NetworkAdminCliCommands();
QList<CliCommand> DriverTestCliCommands();
QList<CliCommand> GraphicsCliCommands();    // logo and QR (cli_graphics_commands.cpp)
QList<CliCommand> PrintImageCliCommands();  // cli_print_image_command.cpp
QList<CliCommand> DiscoverCliCommands();
QList<CliCommand> StatusCliCommands();  // cli_status.cpp
QList<CliCommand> DoctorCliCommands();  // cli_doctor.cpp

// Whether the command draws pages for the print service, which needs fonts and so a
// QGuiApplication (cli_driver_test_commands.cpp).
bool CliCommandDrawsPages(const QString& name);
