#pragma once

#include <QString>

// Where a lamp picture ("Red.bmp", "Green.bmp", "Black.bmp") is: Bmp_Led in the current
// directory, else Bmp_Led beside the executable (a program started from elsewhere would show
// no lamps at all otherwise); empty when neither has it.
QString LampPicturePath(const QString& fileName, const QString& executableDir);
