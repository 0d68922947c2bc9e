#pragma once

// Messages of the address assignment and the connection test.

#include "core/message.h"

namespace net_admin_messages {

inline constexpr Message kLocalSettings{
    "读取本机IP失败,确定本地连接无误后请重试！",
    "Failed to read the local IP，Determine the local connections are correct, please try again!"};
// Follows kLocalSettings when the program may not change the local adapter.
inline constexpr Message kNeedsRights{
    "修改本机IP需要网络管理权限(CAP_NET_ADMIN)。",
    "Changing the local address needs network administration rights (CAP_NET_ADMIN)."};
inline constexpr Message kConnectionFailed{"连接失败!", "Connection fails!"};
inline constexpr Message kAddressNotSet{"打印机地址设置失败，请重新设置！",
                                        "The printer address is set to fail,Please re-set!"};
// %1 the terminal programs tried, %2 the printer's address.
inline constexpr Message kPingNoTerminal{
    "无法打开终端窗口运行 ping(已尝试:%1)。请在终端中手动输入:ping %2",
    "No terminal window could be opened for ping (tried: %1). Run it by hand in a terminal: "
    "ping %2"};
// %1 the address.
inline constexpr Message kPrinterAddressUnusable{
    "打印机地址 %1 无法使用(回环、未指定、链路本地、组播或广播地址),未做任何更改。",
    "The printer address %1 cannot be used (loopback, unspecified, link-local, multicast or "
    "broadcast); nothing was changed."};
inline constexpr Message kNewAddressUnusable{
    "新地址 %1 无法用于打印机(回环、未指定、链路本地、组播或广播地址),未做任何更改。",
    "The new address %1 cannot be given to a printer (loopback, unspecified, link-local, "
    "multicast or broadcast); nothing was changed."};
inline constexpr Message kAddressSet{"打印机地址设置成功！", "Printer address set success！"};

inline constexpr Message kIdConnection{
    "NET:连接失败!,如果确认当前打印机IP正确、网线接口等连接完好,且重启打印机后仍然连接失败，"
    "可尝试加大超时!",
    "Network connection failed! If to confirm the current printer IP is correct, the cable "
    "interface connected, and restart the printer after the connection fails, you can try to "
    "increase timeout"};
inline constexpr Message kIdSendFailed{"NET:发送数据失败", "Network send data failed"};
inline constexpr Message kIdSent{"NET:发送数据成功!", "Network send data successfully"};

// In the status line while Set IP or Set ID runs.
inline constexpr Message kAssigning{"正在设置打印机,请稍候……",
                                    "Setting up the printer, please wait..."};

inline constexpr Message kConnectOk{"连接成功", "Connection successful"};
inline constexpr Message kConnectFails{"连接失败", "Connection fails"};

}  // namespace net_admin_messages
