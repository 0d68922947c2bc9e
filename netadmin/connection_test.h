#pragma once

// The small tools of the main window's network group: the connection test against the
// printer's print port, and a ping started in a terminal window.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class LinkManager;

// Tries a connection to the printer's print port 9100 with the link manager's time-out (and
// its retries) on a connection of its own, closed again at once. Leaves "Connection
// successful" or "Connection fails" as the manager's status; true when connected.
bool ConnectTest(LinkManager& links, std::uint32_t printerIp);

// The programs tried in turn to show a ping to the address in a terminal window: the desktop's
// chosen terminal first, then common ones. Linux ping runs until stopped by itself.
std::vector<QStringList> PingCommands(const QString& address);

// Starts the first of PingCommands that can be started, without a shell (the program does not
// read the ping's result). True when one started.
bool StartPing(std::uint32_t printerIp);

// What to tell when no terminal could be started: the programs tried and how to ping by hand.
QString PingUnavailableText(std::uint32_t printerIp, bool chinese);
