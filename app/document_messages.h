#pragma once

// Texts of the document commands. The renamed menu items and the file dialogs' titles are
// Chinese in both interface languages; the messages follow the interface language.

#include "core/message.h"

namespace document_messages {

// The Save and Close items while they carry the document path (%1; empty without a document).
inline constexpr char kSaveWithPath[] = "保存 (%1)";
inline constexpr char kCloseWithPath[] = "关闭 (%1)";
// The two items after Close.
inline constexpr char kSavePlain[] = "保存(&S)\tCtrl+S";
inline constexpr char kClosePlain[] = "关闭";

inline constexpr char kOpenTitle[] = "打开文件";
inline constexpr char kSaveTitle[] = "保存";
inline constexpr char kSaveAsTitle[] = "另存为";
inline constexpr char kFilter[] = "Text Files(*.txt);;All Files(*.*)";
inline constexpr char kDefaultSuffix[] = "txt";

// A save that failed: %1 is the path, %2 the system's reason.
inline constexpr Message kCannotWrite{"无法写入 %1：%2", "Cannot write %1: %2"};
// A GBK document whose text GBK cannot hold was written in UTF-8 (%1 is the path written).
inline constexpr Message kSavedAsUtf8{
    "内容含有 GBK 无法表示的字符，%1 已改用 UTF-8 编码保存。",
    "The text holds characters GBK cannot represent: %1 was saved in UTF-8 instead of GBK."};

}  // namespace document_messages
