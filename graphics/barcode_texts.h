#pragma once

// Control texts of the QR test dialog, set while it opens in the interface language.

#include "core/message.h"

namespace barcode_texts {

inline constexpr char kCaption[] = "two dimensional barcode test";

inline constexpr Message kLevelGroup{"错误修正级别：", "Error correction level:"};
inline constexpr Message kScaleGroup{"放大系数：", "amplification:"};
inline constexpr Message kBack{"返回", "Back"};
inline constexpr Message kCut{"切纸", "Cut"};
inline constexpr Message kClear{"清空", "Clear"};
inline constexpr Message kGenerate{"生成", "Generate"};
inline constexpr Message kSend{"发送数据", "Send Data"};

// The text the dialog opens with, the same in both languages.
inline constexpr char kWelcome[] =
    "Welcome to Printer\r\nTechnology to create advantages\r\nQuality to win in the future";

}  // namespace barcode_texts
