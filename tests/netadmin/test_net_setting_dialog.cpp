// The printer network settings dialog, headless, against a loopback printer: every button's
// bytes (the table the command-line test shares) over the print link, the first state with and
// without a settings file, what is stored, the frame limit, and pictures in both languages.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/settings.h"
#include "netadmin/net_setting_dialog.h"
#include "tests/netadmin/net_setting_cases.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/dialog_pictures.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/printer_peer.h"
#include "tests/support/ui_recorder.h"
#include "ui/ip_address_edit.h"

namespace {

using Id = CNetSetting::ControlId;

class NetSettingDialogTest : public testing::Test {
protected:
    void SetUp() override {
        m_window.state().nPortType = PORT_NET;
        m_window.state().bChinese = 0;
        m_window.setPrinterAddress(m_printer.hostAddress());
    }
    void writeIni(const char* text) {
        QFile file(SettingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QString readIni() const {
        QFile file(SettingsFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void click(CNetSetting& dialog, int id) {
        auto* button = dialog.control<QAbstractButton>(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString address(CNetSetting& dialog, int id) {
        return DottedQuad(dialog.control<IpAddressEdit>(id)->address());
    }

    AppDirGuard m_state;
    UiRecorder m_ui;
    PrinterPeer m_printer{{kPrintPort, kConfigPort}};
    FakeMainWindow m_window;
};

TEST_F(NetSettingDialogTest, EachButtonSendsItsBytesOverThePrintLink) {
    for (const net_setting_cases::Case& c : net_setting_cases::Cases()) {
        CNetSetting dialog(m_window.links(), false);
        dialog.m_values = c.values;
        dialog.showFields();
        click(dialog, c.button);
        const auto size = static_cast<std::size_t>(QByteArray(c.bytes).count(' ') + 1);
        m_printer.waitForBytes(size, 5000, kPrintPort);
        EXPECT_EQ(HexText(m_printer.received(kPrintPort)), c.bytes) << c.name;
        m_printer.clearReceived();
    }
    EXPECT_EQ(m_printer.connectionCount(kConfigPort), 0);
    // The result stays in the status and is shown nowhere.
    EXPECT_EQ(m_window.state().strStatus.get(), "Network send data successfully");
    EXPECT_TRUE(m_window.shown().isEmpty());
    EXPECT_TRUE(m_ui.boxes.empty());
}

TEST_F(NetSettingDialogTest, FirstOpeningWithoutASettingsFile) {
    CNetSetting dialog(m_window.links(), true);
    EXPECT_EQ(dialog.windowTitle(), "Net Setting");
    EXPECT_EQ(address(dialog, Id::IDC_IP), "192.168.123.100");
    EXPECT_EQ(address(dialog, Id::IDC_MASK), "255.255.255.0");
    EXPECT_EQ(address(dialog, Id::IDC_GATEWAY), "192.168.123.1");
    EXPECT_EQ(dialog.control<QLineEdit>(Id::IDC_SSID)->text(), "Mosaqel572");
    EXPECT_EQ(dialog.control<QLineEdit>(Id::IDC_KEY)->text(), "Mosaqel572");
    auto* types = dialog.control<QComboBox>(Id::IDC_KEY_TYPE);
    EXPECT_EQ(types->currentText(), "WPA2_AES_PSK");
    QStringList items;
    for (int i = 0; i < types->count(); ++i) {
        items << types->itemText(i);
    }
    EXPECT_EQ(items, (QStringList{"NULL", "WEP64", "WEP128", "WPA_AES_PSK", "WPA_TKIP_PSK",
                                  "WPA_TKIP_AES_PSK", "WPA2_AES_PSK", "WPA2_TKIP",
                                  "WPA2_TKIP_AES_PSK", "WPA_WPA2_MixedMode"}));
    EXPECT_TRUE(dialog.control<QPushButton>(Id::IDC_SET_ALL)->isDefault());
}

TEST_F(NetSettingDialogTest, TextsInBothLanguages) {
    for (const bool chinese : {true, false}) {
        CNetSetting dialog(m_window.links(), chinese);
        const std::pair<int, const char*> texts[] = {
            {Id::IDC_NET_GROUP, chinese ? "网络设置" : "Net Setting"},
            {Id::IDC_MASK_LABEL, chinese ? "子网掩码(U):" : "NetMask Address:"},
            {Id::IDC_SET_GATEWAY, chinese ? "设置网关" : "SetGateWay"},
            {Id::IDC_SET_ADDRESSES, chinese ? "同时设置以上三项" : "Set above contents"},
            {Id::IDC_KEY_LABEL, chinese ? "WIFI密码:" : "WIFI Key"},
            {Id::IDC_SET_WIFI, chinese ? "WIFI设置以上内容" : "Set above contents"},
            {Id::IDC_SET_ALL, chinese ? "全部设置" : "Setting All"},
            {Id::IDC_RETURN, chinese ? "返回" : "Return"},
        };
        for (const auto& [id, text] : texts) {
            QWidget* widget = dialog.control(id);
            QString shown;
            if (auto* group = qobject_cast<QGroupBox*>(widget)) {
                shown = group->title();
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                shown = label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                shown = button->text();
            }
            EXPECT_EQ(shown, QString::fromUtf8(text)) << id;
        }
    }
}

// A key type outside the list: no selection, FF sent, -1 stored. Stored values come back.
TEST_F(NetSettingDialogTest, KeyTypeOutsideTheListAndStoredValues) {
    writeIni("[NET]\nIPADDR=10.0.0.9\nMASK=255.0.0.0\nGATE=10.0.0.1\nSSID=cafe\nKEY=pw\nKEYT=12\n");
    {
        CNetSetting dialog(m_window.links(), false);
        EXPECT_EQ(address(dialog, Id::IDC_IP), "10.0.0.9");
        EXPECT_EQ(dialog.control<QComboBox>(Id::IDC_KEY_TYPE)->currentIndex(), -1);
        click(dialog, Id::IDC_SET_WIFI);
        m_printer.waitForBytes(13, 5000);
        EXPECT_EQ(HexText(m_printer.received()), "1F 1B 1F B3 FF 63 61 66 65 00 70 77 00");
    }
    EXPECT_EQ(readIni(),
              "[NET]\nIPADDR=10.0.0.9\nMASK=255.0.0.0\nGATE=10.0.0.1\nSSID=cafe\n"
              "KEY=pw\nKEYT=-1\n");
    CNetSetting dialog(m_window.links(), false);
    EXPECT_EQ(dialog.control<QComboBox>(Id::IDC_KEY_TYPE)->currentIndex(), -1);
}

// The combined buttons store before they send, whatever the send's result; the single-address
// buttons store nothing.
TEST_F(NetSettingDialogTest, CombinedButtonsStoreEvenWhenTheSendFails) {
    PrinterPeer refusing({kPrintPort}, PrinterPeer::Start::Later);
    m_window.setPrinterAddress(refusing.hostAddress());
    CNetSetting dialog(m_window.links(), false);
    dialog.m_values = net_setting_cases::Values("shop", "", 3);
    dialog.showFields();
    click(dialog, Id::IDC_SET_IP);
    click(dialog, Id::IDC_SET_MASK);
    click(dialog, Id::IDC_SET_GATEWAY);
    EXPECT_EQ(readIni(), "");
    click(dialog, Id::IDC_SET_ALL);
    EXPECT_EQ(readIni(),
              "[NET]\nIPADDR=192.168.1.87\nMASK=255.255.255.0\nGATE=192.168.1.1\n"
              "SSID=shop\nKEY=\nKEYT=3\n");
    EXPECT_TRUE(m_window.state().strStatus.get().startsWith("Network connection failed"));
}

// A name and key the 1024-byte frame cannot hold: a box naming the limit, nothing sent or
// stored.
TEST_F(NetSettingDialogTest, TextsTooLongForTheFrameAreRefused) {
    CNetSetting dialog(m_window.links(), false);
    dialog.control<QLineEdit>(Id::IDC_SSID)->setText(QString(1000, u's'));
    dialog.control<QLineEdit>(Id::IDC_KEY)->setText(QString(6, u'k'));
    click(dialog, Id::IDC_SET_ALL);
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.lastText(),
              "The SSID and the WIFI key take 1006 bytes together, more than the 1005 bytes the "
              "command can hold. Nothing was sent or stored.");
    dialog.control<QLineEdit>(Id::IDC_KEY)->setText(QString(18, u'k'));
    click(dialog, Id::IDC_SET_WIFI);
    EXPECT_TRUE(m_ui.lastText().contains("1018 bytes") && m_ui.lastText().contains("1017 bytes"));
    EXPECT_EQ(readIni(), "");
    EXPECT_EQ(m_printer.connectionCount(), 0);

    // Within the frame, but no network has such a name: refused as well.
    dialog.control<QLineEdit>(Id::IDC_KEY)->setText(QString(17, u'k'));
    click(dialog, Id::IDC_SET_WIFI);
    EXPECT_EQ(m_ui.lastText(),
              "The SSID must take 1 to 32 bytes (it takes 1000). Nothing was sent or stored.");
    EXPECT_EQ(m_ui.boxes.size(), 3u);
    EXPECT_EQ(readIni(), "");
    EXPECT_EQ(m_printer.connectionCount(), 0);
}

TEST_F(NetSettingDialogTest, ReturnClosesAsOk) {
    CNetSetting dialog(m_window.links(), false);
    dialog.show();
    click(dialog, Id::IDC_RETURN);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(m_printer.connectionCount(), 0);
}

TEST_F(NetSettingDialogTest, PicturesInBothLanguages) {
    for (const bool chinese : {true, false}) {
        CNetSetting dialog(m_window.links(), chinese);
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(ClippedTexts(&dialog).join(u'\n').toStdString(), "") << chinese;
        const QString path =
            ScreenshotDir() + (chinese ? "/net_setting_zh.png" : "/net_setting_en.png");
        EXPECT_TRUE(dialog.grab().save(path)) << path.toStdString();
    }
}

}  // namespace
