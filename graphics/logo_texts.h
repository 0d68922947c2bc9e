#pragma once

// Control texts of the logo dialog, set while it opens in the interface language.

#include "core/message.h"

namespace logo_texts {

inline constexpr char kCaption[] = "LOGO DownLoad";

inline constexpr Message kPreviewGroup{"图片预览:", "Image Preview:"};
inline constexpr Message kNormal{"原始", "Original Size"};
inline constexpr Message kDoubleWidth{"倍宽", "Double Width"};
inline constexpr Message kDoubleHeight{"倍高", "Double Height"};
inline constexpr Message kDoubleBoth{"倍高倍宽", "Double Wid&Hig"};
inline constexpr Message kCut{"打印完后切纸", "Cut Paper"};
inline constexpr Message kOpen{"打开Logo", "Open Logo"};
inline constexpr Message kDownload{"下载Logo", "Down Logo"};
inline constexpr Message kPrint{"打印Logo", "Print Logo"};
inline constexpr Message kClear{"清除Logo", "Clear Logo"};

// The grey shades of the picture: threshold (as the printer's own rule) or one of two ways of
// dithering.
inline constexpr Message kDitherChoices[] = {
    {"阈值", "Threshold"}, {"Floyd-Steinberg", "Floyd-Steinberg"}, {"Atkinson", "Atkinson"}};

// The file dialog of Open Logo.
inline constexpr Message kOpenTitle{"打开文件", "Open File"};
inline constexpr char kOpenFilter[] = "Bmp Files(*.bmp);;All Files(*.*)";

}  // namespace logo_texts
