#pragma once

class CQUENLORDlg;

// Makes the main window's black-mark and network-settings menu items open their dialogs over
// the window's links.
void InstallBlackMarkAndNetSettingCommands(CQUENLORDlg& window);
