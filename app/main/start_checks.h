#pragma once

// What tarnwick checks before it starts the window system: a display to show on, and a clear
// word instead of Qt's own when the platform still cannot start.

#include <QString>
#include <QStringList>

inline constexpr char kTarnwickVersion[] = "3.0C";

// Empty when a display is there (or a platform was chosen by -platform / QT_QPA_PLATFORM),
// else the error to print: how to start the program.
QString DisplayProblem(const QStringList& arguments);

// Makes a fatal start-up failure of the window system say how to start the program.
void InstallStartFailureHint();
