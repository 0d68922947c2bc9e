#pragma once

#include <netinet/in.h>

// Makes the system resolve a printer's hardware address again: for every IPv4 neighbour (ARP)
// entry that holds the address, every learned IPv4 neighbour entry of that entry's interface
// is flushed. Entries set up by hand (permanent) stay. Without the right to change the table
// (CAP_NET_ADMIN) the flush goes through tarnwick-net-helper (link/net_helper_client.h) where
// that is installed, else nothing happens; on any other failure nothing happens either.
void FlushArpEntries(const sockaddr_in& address);
