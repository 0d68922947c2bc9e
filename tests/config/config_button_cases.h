#pragma once

// One table of printer commands, each given twice: as the steps a user takes in a dialog (pick
// list items, type, tick, click) and as the tarnwick-cli arguments for the same action. The
// dialog tests and the command-line tests both check the bytes the printer receives against
// the same expected bytes, so the two can never drift apart.

#include <QString>
#include <QStringList>
#include <vector>

enum class ConfigDialog { Advanced, P58Dip, P80Dip, P76EDip, Bluetooth };

struct DialogStep {
    enum Kind { Select, Type, Tick, Untick, Click };
    Kind kind;
    int id;
    int index = 0;   // Select: list position
    QString text{};  // Type: the edit's new text ("\n" between lines)
};

struct ButtonCase {
    const char* what;
    ConfigDialog dialog;
    std::vector<DialogStep> steps;  // the last one presses the command's button
    QStringList cli;                // the command and its arguments
    std::vector<QString> sends;     // hex of each send, in order
};

inline QString CodePageTableHex() {
    QString hex = "1B 40 1C 2E 1B 21 00";
    for (int value = 0x85; value <= 0xFF; ++value) {
        hex += QStringLiteral(" %1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
    return hex + " 00 00 00 00 00 0A 1B 40 1D 56 41 48 1C 26 00";
}

inline QString AsciiHex(const char* text) {
    return QString::fromLatin1(QByteArray(text).toHex(' ').toUpper());
}

inline const std::vector<ButtonCase>& ConfigButtonCases() {
    using S = DialogStep;
    using D = ConfigDialog;
    const QString bt = "1F 1B 1F 62 74 73 0D 0A ";
    static const std::vector<ButtonCase> cases{
        {"print H", D::Advanced, {{S::Click, 1015}}, {"print-h"}, {"02 03 80 00"}},
        {"Delta as it opens", D::Advanced, {{S::Click, 1014}}, {"delta", "5"}, {"02 04 80 05 00"}},
        {"Delta A",
         D::Advanced,
         {{S::Select, 1007, 10}, {S::Click, 1014}},
         {"delta", "a"},
         {"02 04 80 0A 00"}},
        {"code page table",
         D::Advanced,
         {{S::Click, 1018}},
         {"codepage-print"},
         {CodePageTableHex()}},
        {"code page -1",
         D::Advanced,
         {{S::Type, 1019, 0, "-1"}, {S::Click, 1017}},
         {"codepage", "-1"},
         {"1F 1B 1F FF FF 0A 00"}},
        {"code page 256",
         D::Advanced,
         {{S::Type, 1019, 0, "256"}, {S::Click, 1017}},
         {"codepage", "256"},
         {"1F 1B 1F FF 00 0A 00"}},
        {"barcode as it opens",
         D::Advanced,
         {{S::Click, 1067}},
         {"barcode", "UPC_A", "129"},
         {"1B 40 1B 61 01 1D 48 00 1D 77 03 1D 68 81 1D 6B 41 0B " + AsciiHex("01234567890") + " " +
          AsciiHex("UPC_A 012345678905") + " 0A 0A 1B 40 00"}},
        {"barcode UPC_C height 1",
         D::Advanced,
         {{S::Select, 1010, 1}, {S::Select, 1011, 0}, {S::Click, 1067}},
         {"barcode", "1", "1"},
         {"1B 40 1B 61 01 1D 48 00 1D 77 03 1D 68 01 1D 6B 42 0B " + AsciiHex("01234567890") + " " +
          AsciiHex("UPC_E 01234505") + " 0A 0A 1B 40 00"}},
        {"barcode CODE128 height 255",
         D::Advanced,
         {{S::Select, 1010, 8}, {S::Select, 1011, 254}, {S::Click, 1067}},
         {"barcode", "code128", "255"},
         {"1B 40 1B 61 01 1D 48 00 1D 77 03 1D 68 FF 1D 6B 49 0A " + AsciiHex("{B01234567") + " " +
          AsciiHex("CODE128 01234567") + " 0A 0A 1B 40 00"}},
        {"buzzer as it opens (OFF)",
         D::Advanced,
         {{S::Click, 1025}},
         {"buzzer", "off"},
         {"1F 1B 1F 42 65 65 70 06 0A 00"}},
        {"buzzer ON",
         D::Advanced,
         {{S::Select, 1012, 0}, {S::Click, 1025}},
         {"buzzer", "on"},
         {"1F 1B 1F 42 65 65 70 08 0A 00"}},
        {"density as it opens (NORMAL)",
         D::Advanced,
         {{S::Click, 1016}},
         {"density", "normal"},
         {"1F 1B 1F 60 04 05 06 55 0A 00"}},
        {"density LIGHT",
         D::Advanced,
         {{S::Select, 1008, 0}, {S::Click, 1016}},
         {"density", "light"},
         {"1F 1B 1F 60 04 05 06 33 0A 00"}},
        {"density DARK",
         D::Advanced,
         {{S::Select, 1008, 2}, {S::Click, 1016}},
         {"density", "dark"},
         {"1F 1B 1F 60 04 05 06 77 0A 00"}},
        {"sensitivity without SensH",
         D::Advanced,
         {{S::Select, 1009, 0}, {S::Select, 1013, 4}, {S::Click, 1027}},
         {"bm-sensitivity", "1"},
         {"1F 1B 1F 83 04 05 06 30 01"}},
        {"sensitivity with SensH",
         D::Advanced,
         {{S::Select, 1009, 23}, {S::Select, 1013, 4}, {S::Tick, 1024}, {S::Click, 1027}},
         {"bm-sensitivity", "24", "5"},
         {"1F 1B 1F 83 04 05 06 30 18", "1F 1B 1F 83 04 05 06 31 05"}},
        {"baud rate as it opens (19200)",
         D::Advanced,
         {{S::Click, 1035}},
         {"printer-baud", "19200"},
         {"1F 1B 1F BE 01 0A 00"}},
        {"baud rate 115200",
         D::Advanced,
         {{S::Select, 1020, 3}, {S::Click, 1035}},
         {"printer-baud", "115200"},
         {"1F 1B 1F BE 03 0A 00"}},
        {"USB printing",
         D::Advanced,
         {{S::Click, 1033}},
         {"usb-mode", "printer"},
         {"1F 1B 1F B8 13 14 00 00"}},
        {"USB virtual COM",
         D::Advanced,
         {{S::Click, 1034}},
         {"usb-mode", "vcom"},
         {"1F 1B 1F B8 13 14 01 00"}},
        {"P58 ON Full Dark Yes Yes",
         D::P58Dip,
         {{S::Click, 1001},
          {S::Click, 1003},
          {S::Click, 1005},
          {S::Click, 1039},
          {S::Click, 1041},
          {S::Click, 1014}},
         {"dip", "p58", "E5"},
         {"1F 1B 1F BF E5 00"}},
        {"P58 as it opens",
         D::P58Dip,
         {{S::Click, 1014}},
         {"dip", "p58", "0"},
         {"1F 1B 1F BF 00 00"}},
        {"P80 first radios and 9600",
         D::P80Dip,
         {{S::Select, 1020, 0}, {S::Click, 1014}},
         {"dip", "p80", "0x40"},
         {"1F 1B 1F BF 40 00"}},
        {"P80 second radios and 38400",
         D::P80Dip,
         {{S::Click, 1001},
          {S::Click, 1003},
          {S::Click, 1005},
          {S::Click, 1039},
          {S::Click, 1041},
          {S::Click, 1043},
          {S::Select, 1020, 2},
          {S::Click, 1014}},
         {"dip", "p80", "FF"},
         {"1F 1B 1F BF FF 00"}},
        {"P76E 58mm and 30/25CPL",
         D::P76EDip,
         {{S::Click, 1043}, {S::Click, 1046}, {S::Click, 1014}},
         {"dip", "p76e", "-64"},
         {"1F 1B 1F BF C0 00"}},
        {"P76E Double Byte OFF",
         D::P76EDip,
         {{S::Click, 1041}, {S::Click, 1014}},
         {"dip", "p76e", "16"},
         {"1F 1B 1F BF 10 00"}},
        {"Bluetooth defaults",
         D::Bluetooth,
         {{S::Click, 1212}},
         {"bluetooth", "--name", "Mosaqel572", "--pin", "580297"},
         {bt + AsciiHex("AT+NAMEMosaqel572\r\nAT+PIN580297\r\n\r\n") + " 00 00"}},
        {"Bluetooth PIN only",
         D::Bluetooth,
         {{S::Untick, 1025}, {S::Type, 1211, 0, "1234"}, {S::Click, 1212}},
         {"bluetooth", "--pin", "1234"},
         {bt + AsciiHex("AT+PIN1234\r\n\r\n") + " 00 00"}},
        {"Bluetooth two user lines only",
         D::Bluetooth,
         {{S::Untick, 1025},
          {S::Untick, 1026},
          {S::Tick, 1024},
          {S::Type, 1023, 0, "AT+A\nAT+B"},
          {S::Click, 1212}},
         {"bluetooth", "--user", "AT+A\nAT+B"},
         {bt + AsciiHex("AT+A\r\nAT+B\r\n") + " 00 00"}},
        {"Bluetooth empty name",
         D::Bluetooth,
         {{S::Type, 1210, 0, ""}, {S::Untick, 1026}, {S::Click, 1212}},
         {"bluetooth", "--name", ""},
         {bt + AsciiHex("AT+NAME\r\n") + " 00 00"}},
    };
    return cases;
}
