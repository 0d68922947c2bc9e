#pragma once

// What every button, menu item and accelerator of the main window does is said in one place,
// command_table.cpp. The features' own logic and dialogs stay in their folders.

#include <QHash>

#include "config/advanced_dialog.h"

class CQUENLORDlg;

// Openers of the dialogs built elsewhere, by the advanced dialog's button (NV logo 1083, QR
// 1026, network settings 1031, black mark 1036); handed to every advanced dialog the button
// opens.
using AdvancedOpeners = QHash<int, CCAdvencedDialog::Opener>;

// The Advanced button (1030): opens the advanced dialog with the window's links and these
// openers (the window installs it with the openers of the other features).
void InstallAdvancedCommands(CQUENLORDlg& window, AdvancedOpeners openers = {});
