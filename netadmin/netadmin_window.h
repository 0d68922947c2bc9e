#pragma once

class CQUENLORDlg;

// The main window's network group: Refresh (1014), Connect (1015), Set IP (1016), Set ID
// (1017), Ping (1018) and NetMonitor (1067).
void InstallNetAdminCommands(CQUENLORDlg& window);

// The end of the program: stops the network status monitor and waits for its thread, so it
// never outlives the window it shows its texts in.
void EndNetMonitor();
