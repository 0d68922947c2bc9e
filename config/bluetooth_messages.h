#pragma once

// Messages of the Bluetooth dialog and of tarnwick-cli's bluetooth command.

#include "core/message.h"

namespace bluetooth_messages {

// %1 the frame's capacity in bytes, %2 the bytes the lines would need.
inline constexpr Message kTooLong{
    "蓝牙设置命令最多 %1 字节,这些文本需要 %2 字节。请缩短名称、PIN 或用户命令。"
    "未发送,也未保存。",
    "The Bluetooth settings command holds at most %1 bytes; these texts need %2. Shorten the "
    "name, PIN or user command. Nothing was sent or stored."};

}  // namespace bluetooth_messages
