#pragma once

// A message box as wide as its title needs: Qt sizes the box by its text alone, so a short
// text gives a box whose title bar cuts the program's name to "Ta… k".

class QMessageBox;

// Widens the box's layout so that the title fits in the title bar beside its buttons.
void WidenForTitle(QMessageBox& box);
