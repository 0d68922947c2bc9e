#pragma once

// An empty settings file for command-line runs that must not depend on the machine's
// Printer.ini: a file that exists (a missing --ini file is a usage error), holding nothing, so
// every value is the built-in default. One per test process, removed at its end.

#include <QString>

QString EmptySettingsFile();
