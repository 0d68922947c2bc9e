// The printer network and Wi-Fi settings as bytes, the frame's size limit, and how the values
// are kept in Printer.ini.
#include <gtest/gtest.h>

#include <QFile>

#include "core/settings.h"
#include "netadmin/net_setting.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/hex_text.h"

namespace {

constexpr std::uint32_t kIp = 0xC0A80157;       // 192.168.1.87
constexpr std::uint32_t kMask = 0xFFFFFF00;     // 255.255.255.0
constexpr std::uint32_t kGateway = 0xC0A80101;  // 192.168.1.1

TEST(NetSettingCommands, AddressCommands) {
    EXPECT_EQ(HexText(NetIpCommand(kIp)), "1F 1B 1F 22 C0 A8 01 57");
    EXPECT_EQ(HexText(NetMaskCommand(kMask)), "1F 1B 1F B0 FF FF FF 00");
    EXPECT_EQ(HexText(NetGatewayCommand(kGateway)), "1F 1B 1F B1 C0 A8 01 01");
    EXPECT_EQ(HexText(NetAddressesCommand(kIp, kMask, kGateway)),
              "1F 1B 1F B2 C0 A8 01 57 FF FF FF 00 C0 A8 01 01");
}

TEST(NetSettingCommands, WifiCommands) {
    struct Case {
        WifiSettings wifi;
        const char* wifiHex;
    };
    const Case cases[] = {
        {{"shop", "", 6}, "1F 1B 1F B3 06 73 68 6F 70 00 00"},
        {{"", "", 0}, "1F 1B 1F B3 00 00 00"},
        {{QString::fromUtf8("咖啡"), "k1", 9}, "1F 1B 1F B3 09 BF A7 B7 C8 00 6B 31 00"},
        // No selection in the list (or anything outside it): FF.
        {{"a", "b", -1}, "1F 1B 1F B3 FF 61 00 62 00"},
        {{"a", "b", 10}, "1F 1B 1F B3 FF 61 00 62 00"},
    };
    for (const Case& c : cases) {
        const auto bytes = WifiCommand(c.wifi);
        ASSERT_TRUE(bytes.has_value()) << c.wifiHex;
        EXPECT_EQ(HexText(*bytes), c.wifiHex);
    }
    const auto everything = NetEverythingCommand(kIp, kMask, kGateway, {"shop", "key", 3});
    ASSERT_TRUE(everything.has_value());
    EXPECT_EQ(HexText(*everything),
              "1F 1B 1F B4 C0 A8 01 57 FF FF FF 00 C0 A8 01 01 03 73 68 6F 70 00 6B 65 79 00");
}

// The command must fit the printer's 1024-byte buffer: up to the limit it is sent whole, one
// byte more and it is refused. A Chinese character takes two bytes.
TEST(NetSettingCommands, TextsThatDoNotFitTheFrameAreRefused) {
    EXPECT_EQ(WifiTextRoom(false), 1017u);
    EXPECT_EQ(WifiTextRoom(true), 1005u);
    const QString half = QString(500, u'k');
    struct Case {
        WifiSettings wifi;
        bool everything;
        bool fits;
    };
    const Case cases[] = {
        {{QString(517, u's'), half, 6}, false, true},
        {{QString(518, u's'), half, 6}, false, false},
        {{QString(1017, u's'), "", 6}, false, true},
        {{"", QString(1018, u'k'), 6}, false, false},
        {{QString(505, u's'), half, 6}, true, true},
        {{QString(506, u's'), half, 6}, true, false},
        {{QString(259, QChar(0x554A)), half, 6}, false, false},  // 259 x 啊 = 518 bytes
        {{QString(258, QChar(0x554A)), QString(501, u'k'), 6}, false, true},
    };
    for (const Case& c : cases) {
        const auto bytes =
            c.everything ? NetEverythingCommand(kIp, kMask, kGateway, c.wifi) : WifiCommand(c.wifi);
        EXPECT_EQ(bytes.has_value(), c.fits) << c.wifi.ssid.size() << "+" << c.wifi.key.size();
        if (bytes) {
            EXPECT_EQ(bytes->size(), WifiTextBytes(c.wifi) + (c.everything ? 19 : 7));
            EXPECT_LE(bytes->size(), kNetSettingFrameSize);
        }
    }
    NetSettingValues values;
    values.wifi = {QString(518, u's'), half, 6};
    EXPECT_EQ(NetSettingRefusal(NetCommand::Wifi, values, false),
              "The SSID and the WIFI key take 1018 bytes together, more than the 1017 bytes the "
              "command can hold. Nothing was sent or stored.");
    values.ip = kIp;
    values.mask = kMask;
    values.gateway = kGateway;
    EXPECT_TRUE(NetSettingRefusal(NetCommand::Addresses, values, false).isEmpty());
    EXPECT_TRUE(NetSettingRefusal(NetCommand::Everything, values, true).contains("1005"));
}

// Values no printer can use are refused by name, for the commands that carry them only.
TEST(NetSettingCommands, RefusesValuesNoPrinterCanUse) {
    struct Case {
        NetCommand command;
        std::uint32_t ip, mask, gateway;
        WifiSettings wifi;
        const char* refusal;  // empty: accepted
    };
    const WifiSettings good{"shop", "Mosaqel572", 6};
    const Case cases[] = {
        {NetCommand::Everything, kIp, kMask, kGateway, good, ""},
        {NetCommand::Mask, 0, 0xFF00FF00, 0, good,
         "The subnet mask 255.0.255.0 is not valid (ones then zeros, such as 255.255.255.0). "
         "Nothing was sent or stored."},
        {NetCommand::Addresses, kIp, 0xFFFFFFFF, kGateway, good, "The subnet mask 255.255.255.255"},
        {NetCommand::Ip, 0, kMask, kGateway, good,
         "The IP address 0.0.0.0 cannot be a printer's address. Nothing was sent or stored."},
        {NetCommand::Addresses, 0xFFFFFFFF, kMask, kGateway, good,
         "The IP address 255.255.255.255"},
        {NetCommand::Gateway, kIp, kMask, 0, good, "The gateway 0.0.0.0 cannot be"},
        {NetCommand::Everything, kIp, kMask, 0xFFFFFFFF, good, "The gateway 255.255.255.255"},
        {NetCommand::Wifi, 0, 0, 0, good, ""},  // the addresses are not part of it
        {NetCommand::Wifi,
         0,
         0,
         0,
         {"", "Mosaqel572", 6},
         "The SSID must take 1 to 32 bytes (it takes 0)"},
        {NetCommand::Wifi, 0, 0, 0, {QString(33, u's'), "Mosaqel572", 6}, "(it takes 33)"},
        {NetCommand::Wifi, 0, 0, 0, {QString(17, QChar(0x554A)), "Mosaqel572", 6}, "(it takes 34)"},
        {NetCommand::Wifi, 0, 0, 0, {QString(32, u's'), "Mosaqel572", 6}, ""},
        {NetCommand::Wifi,
         0,
         0,
         0,
         {"shop", "short", 6},
         "A WIFI key of type WPA2_AES_PSK must be 8 to 63 printable ASCII characters or 64 hex "
         "digits."},
        {NetCommand::Wifi, 0, 0, 0, {"shop", QString(64, u'k'), 3}, "type WPA_AES_PSK must be"},
        {NetCommand::Wifi, 0, 0, 0, {"shop", QString(64, u'a'), 3}, ""},
        {NetCommand::Wifi, 0, 0, 0, {"shop", "abcdef", 1}, "type WEP64 must be 5 characters"},
        {NetCommand::Wifi, 0, 0, 0, {"shop", "0123456789", 1}, ""},
        {NetCommand::Wifi, 0, 0, 0, {"shop", "abcdefghijklm", 2}, ""},
        {NetCommand::Wifi, 0, 0, 0, {"shop", "anything at all", 0}, ""},
    };
    for (const Case& c : cases) {
        NetSettingValues values{c.ip, c.mask, c.gateway, c.wifi};
        const QString refusal = NetSettingRefusal(c.command, values, false);
        SCOPED_TRACE(refusal.toStdString());
        if (*c.refusal == 0) {
            EXPECT_TRUE(refusal.isEmpty());
        } else {
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << c.refusal;
            EXPECT_TRUE(refusal.endsWith("Nothing was sent or stored."));
        }
    }
}

TEST(NetSettingCommands, KeyTypesByTextOrIndex) {
    EXPECT_EQ(WifiKeyTypes().size(), 10);
    EXPECT_EQ(WifiKeyTypeIndex("NULL"), 0);
    EXPECT_EQ(WifiKeyTypeIndex("WPA2_AES_PSK"), 6);
    EXPECT_EQ(WifiKeyTypeIndex("WPA_WPA2_MixedMode"), 9);
    EXPECT_EQ(WifiKeyTypeIndex("7"), 7);
    for (const char* wrong : {"10", "-1", "WPA3", "", "wpa2_aes_psk"}) {
        EXPECT_FALSE(WifiKeyTypeIndex(wrong).has_value()) << wrong;
    }
}

class NetSettingStoreTest : public testing::Test {
protected:
    void writeIni(const char* text) {
        QFile file(SettingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QString readIni() const {
        QFile file(SettingsFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    AppDirGuard m_state;
};

TEST_F(NetSettingStoreTest, DefaultsWithoutASettingsFile) {
    const NetSettingValues values = LoadNetSettingValues();
    EXPECT_EQ(values.ip, 0xC0A87B64u);  // 192.168.123.100
    EXPECT_EQ(values.mask, 0xFFFFFF00u);
    EXPECT_EQ(values.gateway, 0xC0A87B01u);
    EXPECT_EQ(values.wifi.ssid, "Mosaqel572");
    EXPECT_EQ(values.wifi.key, "Mosaqel572");
    EXPECT_EQ(values.wifi.keyType, 6);
}

TEST_F(NetSettingStoreTest, OddStoredValues) {
    writeIni("[NET]\nIPADDR=printer\nMASK=255.255.0.0\nKEYT=12\nSSID=cafe\n");
    NetSettingValues values = LoadNetSettingValues();
    EXPECT_EQ(values.ip, 0xFFFFFFFFu);  // no address
    EXPECT_EQ(values.mask, 0xFFFF0000u);
    EXPECT_EQ(values.wifi.ssid, "cafe");
    EXPECT_EQ(values.wifi.keyType, -1);  // outside the list: no selection
    writeIni("[NET]\nKEYT=-3\n");
    EXPECT_EQ(LoadNetSettingValues().wifi.keyType, -1);
}

TEST_F(NetSettingStoreTest, EachCommandStoresItsOwnValues) {
    NetSettingValues values;
    values.ip = kIp;
    values.mask = kMask;
    values.gateway = kGateway;
    values.wifi = {QString::fromUtf8("咖啡"), "k", -1};
    for (const NetCommand single : {NetCommand::Ip, NetCommand::Mask, NetCommand::Gateway}) {
        StoreNetSettingValues(single, values);
    }
    EXPECT_EQ(readIni(), "");
    StoreNetSettingValues(NetCommand::Addresses, values);
    EXPECT_EQ(readIni(), "[NET]\nIPADDR=192.168.1.87\nMASK=255.255.255.0\nGATE=192.168.1.1\n");
    StoreNetSettingValues(NetCommand::Wifi, values);
    EXPECT_EQ(readIni(), QString::fromUtf8("[NET]\nIPADDR=192.168.1.87\nMASK=255.255.255.0\n"
                                           "GATE=192.168.1.1\nSSID=咖啡\nKEY=k\nKEYT=-1\n"));
    const NetSettingValues back = LoadNetSettingValues();
    EXPECT_EQ(back.ip, kIp);
    EXPECT_EQ(back.wifi.ssid, QString::fromUtf8("咖啡"));
    EXPECT_EQ(back.wifi.keyType, -1);
}

}  // namespace
