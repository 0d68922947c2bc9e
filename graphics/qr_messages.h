#pragma once

// Messages of the QR test.

#include "core/message.h"

namespace qr_messages {

inline constexpr Message kEmpty{"输入数据为空!", "The input data is empty!"};
inline constexpr Message kCannotCreate{"不能生成位图", "can't create bitmap"};
// %1: the text's byte count, %2: the most a QR code command carries.
inline constexpr Message kTooLong{"数据太长(%1 字节)，打印机的二维码指令最多能带 %2 字节!",
                                  "The data are too long (%1 bytes): the printer's QR command "
                                  "carries at most %2 bytes!"};

// %1: the text's byte count, %2: the level, %3: the most a QR code holds of such a text there.
inline constexpr Message kTooLongForLevel{
    "数据太长(%1 字节)，纠错等级 %2 的二维码最多能容纳 %3 个这样的字符，未发送!",
    "The data are too long (%1 bytes): a QR code at level %2 holds at most %3 such characters. "
    "Nothing was sent!"};

}  // namespace qr_messages
