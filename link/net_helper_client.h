#pragma once

// tarnwick-net-helper (tools/net-helper) as the adapter layer calls it: for a program without
// CAP_NET_ADMIN, the helper installed beside the executable with that capability adds and
// removes a temporary /24 address and flushes an interface's neighbour table. It is started
// without a shell or environment, and its answer is its exit status.

#include <QString>
#include <cstdint>

// The helper's path: beside the executable unless set (tests point it at a copy).
QString NetHelperPath();
void SetNetHelperPath(const QString& path);  // empty: beside the executable again

// Whether the helper is there and may change interfaces: an executable file that carries
// cap_net_admin in its permitted and effective file capabilities.
bool NetHelperUsable();

// The three operations; true when the helper exited 0. `reason` gets its one line otherwise.
bool NetHelperAdd(int ifindex, std::uint32_t address, std::uint32_t lifetime,
                  QString* reason = nullptr);
bool NetHelperRemove(int ifindex, std::uint32_t address, QString* reason = nullptr);
bool NetHelperFlushNeighbours(int ifindex, QString* reason = nullptr);
