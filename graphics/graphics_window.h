#pragma once

#include "config/advanced_main_window.h"

class CQUENLORDlg;

// The main window's menu item Logo Down (Ctrl+L) opens the logo dialog over the window's links.
void InstallGraphicsCommands(CQUENLORDlg& window);

// The advanced dialog's NV Download and QR test buttons, opening the logo and QR dialogs over
// the window's links.
void AddGraphicsOpeners(CQUENLORDlg& window, AdvancedOpeners& openers);
