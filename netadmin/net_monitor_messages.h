#pragma once

// Messages of the network status monitor.

#include "core/message.h"

namespace net_monitor_messages {

inline constexpr Message kOpened{"网络监控已打开！", "Network Monitoring is open!"};
inline constexpr Message kConnected{"网络监控: 连接成功,正在监控！",
                                    "Network monitoring connection is successful, are monitoring!"};
inline constexpr Message kQuit{"网络监控已退出", "Network monitoring has quit!"};

}  // namespace net_monitor_messages
