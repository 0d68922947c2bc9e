#pragma once

// Texts of the three DIP switch dialogs. The P58 and P80 dialogs are English in both interface
// languages; the P76E dialog has Chinese group titles and button, English ones when the
// interface is English. Radio texts are the same in both.

#include "core/message.h"

namespace dip_texts {

// One option: its group box and the radio pair (the first leaves the bit clear, the second
// sets it), in the order of DipPairMasks.
struct DipPair {
    Message group;
    int firstId;
    const char* first;
    int secondId;
    const char* second;
};

inline constexpr char kP58Caption[] = "P58 DIP Setting";
inline constexpr char kP80Caption[] = "P80 DIP Setting";
inline constexpr char kP76ECaption[] = "P76E DIP Setting";

inline constexpr DipPair kP58Pairs[] = {
    {{"Select cutter", "Select cutter"}, 1000, "OFF", 1001, "ON"},
    {{"Cutter mode", "Cutter mode"}, 1002, "Partial", 1003, "Full"},
    {{"Print desity", "Print desity"}, 1004, "Light", 1005, "Dark"},
    {{"Select beeper", "Select beeper"}, 1006, "No", 1039, "Yes"},
    {{"Cutter with drawer", "Cutter with drawer"}, 1040, "No", 1041, "Yes"},
};

inline constexpr DipPair kP80Pairs[] = {
    {{"Select cutter", "Select cutter"}, 1000, "YES", 1001, "NO"},
    {{"Select beeper", "Select beeper"}, 1002, "YES", 1003, "NO"},
    {{"Print desity", "Print desity"}, 1004, "Set(1-8)", 1005, "default"},
    {{"Chinese mode", "Chinese mode"}, 1006, "YES", 1039, "NO"},
    {{"Character per line(FontA/B)", "Character per line(FontA/B)"}, 1040, "48/64", 1041, "42/56"},
    {{"Cutter with drawer", "Cutter with drawer"}, 1042, "NO", 1043, "YES"},
};
inline constexpr Message kP80BaudGroup{"Serial baudrate", "Serial baudrate"};
inline constexpr const char* kP80BaudItems[] = {"9600", "19200", "38400", "115200"};

inline constexpr DipPair kP76EPairs[] = {
    {{"黑标模式", "Set BlackMark"}, 1000, "OFF", 1001, "ON"},
    {{"切刀选择", "Cut Select"}, 1002, "OFF", 1003, "ON"},
    {{"切刀模式", "Cut Mode"}, 1004, "Partial", 1005, "Full"},
    {{"单向选择", "Sig Select"}, 1006, "OFF", 1039, "ON"},
    {{"双字节代码", "Double Byte"}, 1040, "ON", 1041, "OFF"},
    {{"纸宽58MM选择", "58mm Select"}, 1042, "OFF", 1043, "ON"},
};
// The characters-per-line radios: top row 76 mm paper, bottom row 58 mm; left column bit 7.
inline constexpr Message kP76ECplGroup{"每行打印字符数", "characters per line"};
inline constexpr int kP76ECplIds[] = {1044, 1045, 1046, 1047};
inline constexpr const char* kP76ECplTexts[] = {"40/33CPL", "42/35CPL", "30/25CPL", "33/27CPL"};

inline constexpr Message kSettingEnglishOnly{"Setting", "Setting"};
inline constexpr Message kP76ESetting{"设置", "Setting"};

}  // namespace dip_texts
