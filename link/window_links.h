#pragma once

// The main window's link manager under the names every feature of the window uses. The window
// installs its manager at start-up and removes it before it closes down; without one, sends
// fail and closing does nothing.

#include <netinet/in.h>

#include <cstdint>

#include "core/bytes.h"

class LinkManager;

void InstallWindowLinks(LinkManager* links);
LinkManager* WindowLinks();

// The window manager's operations (see LinkManager). Its status is g_strStatus.
int SendToPrinter(const std::uint8_t* bytes, std::int64_t count);
int SendToPrinter(const Bytes& bytes);
int OpenSelectedPort();
void CloseAllLinks();
// The main window's printer-address field (control 1011) into the address part of `address`.
void ReadPrinterAddress(sockaddr_in& address);
