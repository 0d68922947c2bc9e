#pragma once

// The status lamps in the words the command line prints (status, discover).

#include <QString>

#include "netadmin/printer_status.h"

// "red", "green" or "black".
QString ColourWord(Lamp lamp);

// Lamp n's English label, as the status monitor shows it.
QString LampLabel(int n);
