#pragma once

// The texts of the "Diagnose connection" window.

#include "core/message.h"

namespace diagnosis_texts {

inline constexpr Message kTitle{"诊断连接", "Diagnose connection"};
inline constexpr Message kChecking{"正在检查…", "Checking…"};
inline constexpr Message kAgain{"重新检查", "Check again"};
inline constexpr Message kClose{"关闭", "Close"};
inline constexpr Message kReachable{"打印机可以连接", "The printer is reachable"};
inline constexpr Message kNotReachable{"打印机无法连接,请按下列办法处理",
                                       "The printer is not reachable: see the fixes below"};

}  // namespace diagnosis_texts
