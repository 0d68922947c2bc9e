#pragma once

// Where the program finds its data and keeps Printer.ini.
//
// Data (Text_Sample, Logo_Sample, Bmp_Led) sits beside the executable in a build tree or an
// unpacked folder; an installed program finds it in the installed data directory.
//
// Printer.ini stays in the program's folder when that folder may be written (portable use); an
// installed program, or one in a folder it may not write, keeps it in
// $XDG_CONFIG_HOME/tarnwick/ (~/.config/tarnwick/ when that is unset), mode 0600 because the
// file holds the Wi-Fi key.

#include <QString>

// The installed data directory (/usr/share/tarnwick for a /usr install).
QString InstalledDataDir();

// executableDir when it holds a sample folder or the installed data directory is missing, else
// the installed data directory.
QString ProgramDataDir(const QString& executableDir);

// The folder of Printer.ini for a program whose folder is `programDir` (see above).
QString SettingsDirFor(const QString& programDir);

// $XDG_CONFIG_HOME/tarnwick, or ~/.config/tarnwick.
QString UserSettingsDir();

// Makes sure the settings file at `path` can be kept privately when it lies in
// UserSettingsDir(): creates the folder (0700) and, when missing, the file (0600) holding the
// main window's defaults; an existing file readable by others is made 0600. Nothing happens
// for a file elsewhere. False when the folder or file cannot be made.
bool PrepareSettingsFile(const QString& path);
