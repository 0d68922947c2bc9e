#pragma once

#include "core/message.h"

// %1 the file, %2 the size limit in MiB.
inline constexpr Message kSettingsFileTooLarge{
    "设置文件 %1 大于 %2 MiB，未读取。程序使用默认设置运行，不会改写该文件。",
    "The settings file %1 is larger than %2 MiB and was not read. The program runs on its "
    "default settings and leaves the file unchanged."};

// %1 the file given on the command line.
inline constexpr Message kSettingsFileNotUsable{
    "设置文件 %1 不存在或不是可读的普通文件。",
    "The settings file %1 does not exist or is not a readable regular file."};
