#pragma once

// Result texts of the link manager. Texts after a port name are appended directly to it.

#include "core/message.h"

namespace link_messages {

inline constexpr Message kLptInvalid{"无效,请重新选择并口!",
                                     " is invalid,Please re-select the parallel port!"};
inline constexpr Message kComInvalid{"无效,请重新选择COM口!",
                                     " is invalid,Please re-select the serial port!"};
inline constexpr Message kUsbOpenFailed{"USB：打开失败!请重新插拔USB或上电!",
                                        "USB：Failed to open and re-plug the USB or power-on!"};
inline constexpr Message kUsbHeldElsewhere{
    "USB：打印机被其他程序占用(例如打印服务的USB后端)!请先停用该打印队列,或关闭占用它的程序!",
    "USB：the printer is held by another program (such as the print service's USB backend)! "
    "Disable that print queue or close the program first!"};
inline constexpr Message kNetConnected{"网口:连接成功!", "Network connection successfully!"};
inline constexpr Message kNetConnectFailed{
    "NET:连接失败!,如果确认当前打印机IP正确、网线接口等连接完好,"
    "且重启打印机后仍然连接失败，可尝试加大超时!",
    "Network connection failed! If to confirm the current printer IP is correct, the cable "
    "interface connected, and restart the printer after the connection fails, you can try to "
    "increase timeout"};

inline constexpr Message kLptSent{"发送数据成功!", " send data successfully!"};
inline constexpr Message kLptSendFailed{"数据发送失败!请检测连接是否无误！",
                                        " send data failed!,please detect connection!"};
inline constexpr Message kComSent{
    "数据已发送!如打印机未动作,请检测连接是否无误！",
    " has been sent the data,if the printer is no action,please detect connection!"};
inline constexpr Message kComSendFailed{"发送数据失败！", " send data failed!"};
inline constexpr Message kUsbSent{"USB：发送数据成功!", "USB：send data successfully!"};
inline constexpr Message kUsbSendFailed{"USB：发送数据失败!", "USB：send data failed!"};
inline constexpr Message kNetSent{"NET:发送数据成功!", "Network send data successfully"};
inline constexpr Message kNetSendFailed{"NET:发送数据失败", "Network send data failed"};
inline constexpr Message kNetSendReset{
    "NET:发送数据失败,打印机断开了连接!",
    "Network send data failed: the printer reset the connection"};
inline constexpr Message kNetSendTimedOut{
    "NET:发送数据失败,打印机在时限内未接收数据!",
    "Network send data failed: the printer did not take the data in time"};

// %1 the port type found in the settings.
inline constexpr Message kNoLinkChosen{
    "未选择端口(端口类型 %1 不在 0 到 3 之间):请在主窗口中选择端口,或使用 --port lpt|com|usb|net。",
    "No port is chosen (port type %1 is not 0 to 3): choose a port in the main window or with "
    "--port lpt|com|usb|net."};

}  // namespace link_messages
