#pragma once

// tarnwick-net-helper (tools/net-helper) as the adapter layer calls it: for a program without
// CAP_NET_ADMIN, the helper installed beside the executable adds and removes the temporary path
// to a printer in another subnet (link/printer_path.h) and flushes an adapter's neighbour
// table. It is started without a shell or environment, and its answer is its exit status.

#include <QString>
#include <cstdint>

// The helper's path: beside the executable unless set (tests point it at a copy).
QString NetHelperPath();
void SetNetHelperPath(const QString& path);  // empty: beside the executable again

// Whether the helper is there and this user may use it: a file this user may execute (members
// of its group) that carries cap_net_admin in its permitted file capabilities.
bool NetHelperUsable();

// The three operations; true when the helper exited 0. `reason` gets its one line otherwise.
bool NetHelperAdd(int ifindex, std::uint32_t printer, std::uint32_t lifetime,
                  QString* reason = nullptr);
bool NetHelperRemove(int ifindex, std::uint32_t printer, QString* reason = nullptr);
bool NetHelperFlushNeighbours(int ifindex, QString* reason = nullptr);
