#pragma once

// Control texts of the driver test dialog, set while it opens in the interface language.

#include "core/message.h"

namespace driver_test_texts {

inline constexpr char kCaption[] = "Driver Test";

inline constexpr Message kPrinter{"打印机:", "Printer:"};
inline constexpr Message kChoose{"...", "..."};
inline constexpr Message kPrint{"打印", "Print"};
inline constexpr Message kPrintDialog{"高级", "Advence"};

}  // namespace driver_test_texts
