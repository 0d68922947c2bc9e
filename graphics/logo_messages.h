#pragma once

// Messages of the logo download, print and clear.

#include "core/message.h"

namespace logo_messages {

inline constexpr Message kGreeting{"状态栏:  实时显示位图打印状态！",
                                   "Status Bar: Real-time display of bitmap print status!"};
inline constexpr Message kLoadFailed{"加载位图失败", "Load Bitmap Fail!"};
inline constexpr Message kOpenFirst{"请先打开位图", "Please open the bitmap!"};
inline constexpr Message kPrintSent{"打印位图指令发送成功",
                                    "Print Bitmap command  send successful"};
inline constexpr Message kClearDone{"清除成功", "Clear success!"};
inline constexpr Message kClearFailed{"清除失败", "Clear failure!"};

// The info line after a picture is loaded: path, width, height and the size figure. The colons
// after the three labels are full-width.
inline constexpr Message kInfoPath{"位图: ", "BMP: "};
inline constexpr Message kInfoWidth{"   宽度：%1", "  Width：%1"};
inline constexpr Message kInfoHeight{"   高度：%1", "  Height：%1"};
inline constexpr Message kInfoSize{"   大小(bytes)：%1", "  Size(bytes)：%1"};

}  // namespace logo_messages
