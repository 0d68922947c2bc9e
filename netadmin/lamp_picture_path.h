#pragma once

#include <QString>

// Where a lamp picture ("Red.bmp", "Green.bmp", "Black.bmp") is: Bmp_Led in the current
// directory, else Bmp_Led beside the executable (a program started from elsewhere would show
// no lamps at all otherwise). The window passes the program's data folder
// (core/settings_location.h), which is the installed data directory for an installed program.
// Empty when neither has it.
QString LampPicturePath(const QString& fileName, const QString& executableDir);
