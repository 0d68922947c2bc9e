#pragma once

// The main window's Advanced button (1030): opens the advanced dialog with the window's links.

#include <QHash>

#include "config/advanced_dialog.h"

class CQUENLORDlg;

// Openers of the dialogs built elsewhere, by the advanced dialog's button (NV logo 1083, QR
// 1026, network settings 1031, black mark 1036); handed to every advanced dialog the button
// opens.
using AdvancedOpeners = QHash<int, CCAdvencedDialog::Opener>;

void InstallAdvancedCommands(CQUENLORDlg& window, AdvancedOpeners openers = {});
