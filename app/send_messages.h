#pragma once

#include "core/message.h"

namespace send_messages {

inline constexpr Message kInputEmpty{"输入数据为空!", "The input data is empty!"};
inline constexpr Message kHexInputError{"十六进制字符输入有误！",
                                        "Hexadecimal character input Error！"};

// Auto-send: the count after each send (%1), and the text put in front of the last status when
// the thread ends (both end with three spaces).
inline constexpr Message kSentCount{"发送次数: %1", "The number of sent: %1"};
inline constexpr Message kAutoSendExit{"自动发送线程已退出!   ",
                                       "Automatic sending thread was exit！   "};

// A repeated Print on its own thread: the status line as each repetition starts (%1 of %2,
// %3 of %4 bytes sent before it; the second form with %5 failed sends), the Print button's text
// meanwhile, and the status after Stop (%1 of %2 sent, %3 failed).
inline constexpr Message kPrinting{"正在打印第 %1/%2 份(已发送 %3/%4 字节)",
                                   "Printing %1 of %2 (%3 of %4 bytes sent)"};
inline constexpr Message kPrintingWithFailures{
    "正在打印第 %1/%2 份(已发送 %3/%4 字节,%5 份失败)",
    "Printing %1 of %2 (%3 of %4 bytes sent, %5 failed)"};
inline constexpr Message kStopPrinting{"停止", "Stop"};
inline constexpr Message kPrintStopped{"打印已停止:已发送 %1/%2 份,%3 份失败",
                                       "Printing stopped: %1 of %2 sent, %3 failed"};

}  // namespace send_messages
