#pragma once

// Control texts of the black-mark dialog, set while it opens in the interface language.

#include "core/message.h"

namespace black_mark_texts {

inline constexpr char kCaption[] = "BlaceMarkSet";  // both languages
inline constexpr char kMillimetres[] = "mm";

inline constexpr Message kFeedRadio{"偏移量为进纸方向", "Feed direction"};
inline constexpr Message kBackRadio{"偏移量为退纸方向", "Back paper direction"};
inline constexpr Message kMaxLength{"               请输入黑标间距(票据长):",
                                    "Please enter the notes long(from mark to mark):"};
inline constexpr Message kMaxWidth{"设置黑标宽度上限值为：", "Set The Black Mark Maximum Width:"};
inline constexpr Message kCutOffset{"切撕纸位置相对黑标位置的偏移量为",
                                    "Cut tear position to the black mark position"};
inline constexpr Message kPrintStart{"起始打印位置距切撕纸位置",
                                     "Print position to cut tear position"};
inline constexpr Message kTicket1{"打印一张票据", "Print a ticket Test"};
inline constexpr Message kTicket2{"走纸到下一个起始打印位置", "Feed to next start print position"};
inline constexpr Message kTicket3{"走纸到下一个切纸位置处切纸", "Feed to next cutting position "};
inline constexpr Message kClose{"关闭黑标", "Close Black Mark"};
inline constexpr Message kOpen{"开启黑标", "Open Black Mark"};

}  // namespace black_mark_texts
