#pragma once

// Control texts of the network status monitor window, Chinese and English.

namespace net_monitor_texts {

struct ControlText {
    int id;
    const char* zh;
    const char* en;
};

inline constexpr char kCaption[] = "Net Monitoring";

// Lamp labels, lamp n's label is control 1120 + n.
inline constexpr ControlText kControlTexts[] = {
    {1120, "自动恢复错误", "AutoRestorableEor"},
    {1121, "不可恢复错误", "FatalError"},
    {1122, "打印机忙", "Busy"},
    {1123, "纸将尽", "PaperNearEnd"},
    {1124, "钱箱开", "CashIsOpen"},
    {1125, "按键走纸", "FeedPaper"},
    {1126, "切纸", "CutPaper"},
    {1127, "面盖开", "ConverIsOpen"},
    {1128, "缺纸", "NoPaper"},
    {1129, "打印机在线", "Online"},
    {1131, "网络状态监控", "Net monitor"},
    {1014, "开启监控", "Start"},
    {1015, "停止监控", "Stop"},
    {1016, "返回", "return"},
};

}  // namespace net_monitor_texts
