// The settings commands Tarnwick's builders make, decoded back into words with their values.
#include <gtest/gtest.h>

#include "config/black_mark_commands.h"
#include "config/bluetooth_frame.h"
#include "config/code_page_commands.h"
#include "config/dip_byte.h"
#include "config/impact_commands.h"
#include "config/interface_commands.h"
#include "config/sensitivity_command.h"
#include "netadmin/address_assignment.h"
#include "netadmin/net_setting_commands.h"
#include "tests/virtual_printer/recording_sink.h"
#include "tools/virtual-printer/escpos_interpreter.h"

namespace {

struct Decoded {
    QString command;
    QString meaning;
};

// Every event of the bytes; the bytes must be taken whole, nothing left waiting.
std::vector<Decoded> Decode(const Bytes& bytes, PrinterMemory& memory) {
    RecordingSink sink;
    PrinterConditions conditions;
    EscPosInterpreter interpreter(sink, memory, conditions);
    interpreter.feed(bytes);
    EXPECT_EQ(interpreter.pendingBytes(), 0u);
    std::vector<Decoded> decoded;
    for (const PrinterEvent& event : interpreter.takeEvents()) {
        decoded.push_back({event.command, event.meaning});
    }
    return decoded;
}

TEST(SettingsDecoding, EachBuilderIsDecodedWithTheValuesSent) {
    constexpr std::uint32_t kIp = 0xC0A80164;  // 192.168.1.100
    BluetoothLines lines;
    lines.name = QStringLiteral("Till-3");
    lines.pin = QStringLiteral("4321");
    Bytes bluetooth;
    ASSERT_EQ(BuildBluetoothFrame(lines, bluetooth), BluetoothFrameResult::Ready);
    const WifiSettings wifi{QStringLiteral("Shop"), QStringLiteral("pa55word"), 6};
    struct Case {
        Bytes bytes;
        const char* command;
        const char* meaning;
    };
    const Case cases[] = {
        {SetCodePageCommand(16), "settings: code page", "code page 16 (WPC1252)"},
        {BuzzerCommand(true), "settings: buzzer", "buzzer on"},
        {DensityCommand(2), "settings: density", "density dark"},
        {BaudRateCommand(3), "settings: serial speed", "serial speed 115200 bit/s"},
        {UsbModeCommand(UsbMode::VirtualCom), "settings: USB mode", "USB mode virtual serial port"},
        {SensitivityCommand(true, 12), "settings: black mark sensitivity (high)",
         "black mark sensitivity (high) 12"},
        {BlackMarkModeCommand(true), "settings: black mark mode", "black mark mode on"},
        {BlackMarkModeCommand(false), "settings: black mark mode", "black mark mode off"},
        {BlackMarkMaxLengthCommand(100), "settings: black mark maximum length",
         "black mark maximum length 800 dots (100 mm)"},
        {DipCommand(0x41), "settings: DIP",
         "DIP byte 41 for the 80 mm printer: Select cutter NO, Select beeper YES, Print desity "
         "Set(1-8), Chinese mode YES, Character per line(FontA/B) 48/64, Cutter with drawer NO, "
         "Serial baudrate 9600"},
        {bluetooth, "settings: Bluetooth", "Bluetooth name \"Till-3\", PIN \"4321\""},
        {NetIpCommand(kIp), "settings: network address", "network address 192.168.1.100"},
        {NetMaskCommand(0xFFFFFF00), "settings: network mask", "network mask 255.255.255.0"},
        {NetGatewayCommand(0xC0A80101), "settings: network gateway", "network gateway 192.168.1.1"},
        {NetAddressesCommand(kIp, 0xFFFF0000, 0xC0A80101), "settings: network",
         "network address 192.168.1.100, mask 255.255.0.0, gateway 192.168.1.1"},
        {*WifiCommand(wifi), "settings: Wi-Fi",
         "Wi-Fi name \"Shop\", key \"pa55word\", key type WPA2_AES_PSK"},
        {*NetEverythingCommand(kIp, 0xFFFFFF00, 0xC0A80101, wifi), "settings: network and Wi-Fi",
         "network address 192.168.1.100, mask 255.255.255.0, gateway 192.168.1.1, Wi-Fi name "
         "\"Shop\", key \"pa55word\", key type WPA2_AES_PSK"},
        {SetIdNetworkCommand(0x01020304), "settings: identifier", "identifier 1.2.3.4"},
        {SetIpKeywordCommand(kIp), "settings: network address", "network address 192.168.1.100"},
        {SetIdKeywordCommand(0x0A000001), "settings: identifier", "identifier 10.0.0.1"},
        {CutOffsetCommand(kBackDirection, 120), "GS ( F",
         "black mark cut position 120 dots against the feed"},
        {SetDeltaCommand(0xA), "set Delta", "impact printer: Delta A"},
    };
    for (const Case& c : cases) {
        PrinterMemory memory;
        const auto decoded = Decode(c.bytes, memory);
        ASSERT_FALSE(decoded.empty()) << c.command;
        EXPECT_EQ(decoded.front().command, QString::fromUtf8(c.command));
        EXPECT_EQ(decoded.front().meaning, QString::fromUtf8(c.meaning));
    }
}

TEST(SettingsDecoding, ANewCodePageChangesHowTextPrints) {
    PrinterMemory memory;
    RecordingSink sink;
    PrinterConditions conditions;
    EscPosInterpreter interpreter(sink, memory, conditions);
    interpreter.feed(SetCodePageCommand(17));         // PC866
    interpreter.feed(Bytes{0x1B, 0x40, 0x1C, 0x2E});  // a reset keeps the stored page
    interpreter.feed(Bytes{0x80, 0x0A});
    EXPECT_EQ(sink.ops, QStringList{QStringLiteral("line А align 0 w1 h1")});
    EXPECT_EQ(memory.defaultCodePage, 17);
}

TEST(SettingsDecoding, ASettingsFrameWithoutItsEndIsSkippedWithinTheFrameSize) {
    PrinterMemory memory;
    Bytes bytes{0x1F, 0x1B, 0x1F, 0x62};
    bytes.resize(2000, 'A');  // a Bluetooth frame whose 00 00 never comes
    const auto decoded = Decode(bytes, memory);
    ASSERT_FALSE(decoded.empty());
    EXPECT_EQ(decoded.front().meaning,
              QStringLiteral("settings command with no end within 1024 bytes, skipped"));
}

}  // namespace
