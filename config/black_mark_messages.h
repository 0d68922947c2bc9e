#pragma once

// Status texts of the black-mark commands.

#include "core/message.h"

namespace black_mark_messages {

inline constexpr Message kCloseOk{"关闭黑标成功！", "Close Black Mark successful!"};
inline constexpr Message kCloseFailed{"关闭黑标失败！", "Close Black Mark failed!"};
inline constexpr Message kOpenOk{"开启黑标成功！", "Open Black Mark successful!"};
inline constexpr Message kOpenFailed{"开启黑标失败！", "Open Black Mark failed!"};
inline constexpr Message kSetOk{"设置成功", "Set successful!"};
inline constexpr Message kSetFailed{"设置失败！", "Set failed!"};

}  // namespace black_mark_messages
