#pragma once

// Control texts of the advanced dialog: Chinese as built, English set while it opens when the
// interface is English. A text with the same words in both is not changed.

#include "core/message.h"

namespace advanced_texts {

inline constexpr char kCaption[] = "Advanced";

struct ControlText {
    int id;
    Message text;
};

inline constexpr ControlText kControlTexts[] = {
    {1198, {"设置针打参数:", "H Parameter Set:"}},
    {1015, {"打印H行", "Print H"}},
    {1014, {"设置Delta值", "Set Delta"}},
    {1199, {"设置默认代码页:", "Code page Set:"}},
    {1018, {"打印代码页", "PrintCodePage"}},
    {1017, {"设置代码页", "SetCodePage"}},
    {1200, {"NV Logo 演示:", "NV Logo Test:"}},
    {1083, {"NV下载", "NV Download"}},
    {1201, {"条码打印测试:", "Barcode Printing test:"}},
    {1067, {"打印条码", "Print BarCode"}},
    {1141, {"码高", "Height"}},
    {1202, {"P76蜂鸣器设置:", "P76 Buzzer Set:"}},
    {1025, {"蜂鸣器功能", "BuzzerSet"}},
    {1203, {"P76针打浓度设置:", "P76 Density Set:"}},
    {1016, {"浓度设置", "Set"}},
    {1204, {"P80黑标灵敏度设置:", "P80 Black sens:"}},
    {1027, {"设置灵敏度", "Set Sensitivity"}},
    {1024, {"SensH", "SensH"}},
    {1205, {"串口波特率设置:", "baud rate set:"}},
    {1035, {"波特率设置", "BaudRate Set"}},
    {1206, {"DIP开关设置:", "DIP Setting:"}},
    {1029, {"P58DIP设置", "P58 Set DIP"}},
    {1030, {"P80DIP设置", "P80 Set DIP"}},
    {1028, {"P76EDIP设置", "P76 Set DIP"}},
    {1207, {"二维条码测试:", "2D Barcode test:"}},
    {1026, {"二维码测试", "Print 2D Barcode"}},
    {1208, {"网络相关设置:", "Net Setting:"}},
    {1031, {"网络设置", "Set Net"}},
    {1032, {"蓝牙设置", "BluetoothSet"}},
    {1209, {"USB模式设置:", "USB MODE Setting:"}},
    {1033, {"USB Printing", "USB Printing"}},
    {1034, {"Virtual COM", "Virtual COM"}},
    {1210, {"黑标设置:", "Black Mark Setting:"}},
    {1036, {"黑标设置", "BlackMarkSet"}},
    {1211, {"发送文件数据:", "File data send:"}},
    {1037, {"数据发送", "Open File Send"}},
};

// Beside the baud-rate list, in both languages.
inline constexpr char kBaudRateNote[] = "(Only P58 and P76E)";

// List items.
inline constexpr const char* kDeltaItems[] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                              "8", "9", "A", "B", "C", "D", "E", "F"};
inline constexpr const char* kBuzzerItems[] = {"ON", "OFF"};
inline constexpr const char* kDensityItems[] = {"LIGHT", "NORMAL", "DARK"};
inline constexpr const char* kBaudRateItems[] = {"9600", "19200", "38400", "115200"};

// The file data send's open-file dialog.
inline constexpr char kFileSendTitle[] = "File send";
inline constexpr char kFileSendFilter[] = "Bin Files(*.bin);;TXT Files(*.txt)";

}  // namespace advanced_texts
