#pragma once

class CQUENLORDlg;

// Button 1083 (Driver Print) of the main window: lets go of every link to the printer, which
// is about to be reached through the system's print service, and runs the driver test dialog.
void InstallDriverTestCommands(CQUENLORDlg& window);
