// The Bluetooth dialog, headless: its texts and first state, name and PIN restored from and
// stored in Printer.ini, and texts too long for the frame refused whole.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "core/settings.h"
#include "tests/config/config_dialog_fixture.h"
#include "tests/support/dialog_pictures.h"

namespace {

using Id = BluetoothSetting::ControlId;

class BluetoothDialogTest : public ConfigDialogTest {
protected:
    QString stored(const char* key) { return ReadIniString(kSectionSet, key, "(none)"); }
    bool ticked(const DialogBase& dialog, int id) { return at<QCheckBox>(dialog, id)->isChecked(); }
};

TEST_F(BluetoothDialogTest, EnglishTextsAndDefaultsInBothLanguages) {
    for (const int chinese : {1, 0}) {
        SCOPED_TRACE(chinese);
        m_window.state().bChinese = chinese;
        BluetoothSetting dialog(links());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), "Bluetooth Setting");
        EXPECT_EQ(at<QGroupBox>(dialog, Id::IDC_GROUP)->title(), "setting");
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            labels << label->text();
        }
        EXPECT_EQ(labels, (QStringList{"BT NAME:", "BT PINKEY:", "BT USER COMMAND:"}));
        EXPECT_EQ(at<QPushButton>(dialog, Id::IDC_SETTING)->text(), "Setting");
        EXPECT_EQ(at<QLineEdit>(dialog, Id::IDC_NAME)->text(), "Mosaqel572");
        EXPECT_EQ(at<QLineEdit>(dialog, Id::IDC_PIN)->text(), "580297");
        EXPECT_TRUE(at<QPlainTextEdit>(dialog, Id::IDC_USER)->toPlainText().isEmpty());
        EXPECT_TRUE(ticked(dialog, Id::IDC_SEND_NAME));
        EXPECT_TRUE(ticked(dialog, Id::IDC_SEND_PIN));
        EXPECT_FALSE(ticked(dialog, Id::IDC_SEND_USER));
        EXPECT_EQ(ClippedTexts(&dialog).join('\n').toStdString(), "");
        EXPECT_TRUE(SaveDialogPicture(&dialog, chinese ? "bluetooth_zh" : "bluetooth_en"));
    }
}

// Name and PIN come back as stored (a stored text is read up to 127 characters); what is typed
// is stored when Setting is pressed, also when no line is ticked (nothing is sent) and when the
// printer cannot be reached.
TEST_F(BluetoothDialogTest, NameAndPinRestoredAndStoredWhateverIsSent) {
    m_window.state().bChinese = 0;
    WriteIniString(kSectionSet, "BtName", QString::fromUtf8("打印机 A"));
    WriteIniString(kSectionSet, "BtPinKey", QString(200, '7'));
    BluetoothSetting dialog(links());
    dialog.show();
    EXPECT_EQ(at<QLineEdit>(dialog, Id::IDC_NAME)->text(), QString::fromUtf8("打印机 A"));
    EXPECT_EQ(at<QLineEdit>(dialog, Id::IDC_PIN)->text(), QString(127, '7'));

    at<QLineEdit>(dialog, Id::IDC_NAME)->setText("Shop 2");
    at<QLineEdit>(dialog, Id::IDC_PIN)->setText("0000");
    click(dialog, Id::IDC_SEND_NAME);
    click(dialog, Id::IDC_SEND_PIN);
    click(dialog, Id::IDC_SETTING);
    EXPECT_EQ(stored("BtName"), "Shop 2");
    EXPECT_EQ(stored("BtPinKey"), "0000");

    PrinterPeer unreachable({kPrintPort}, PrinterPeer::Start::Later);
    m_window.setPrinterAddress(unreachable.hostAddress());
    m_window.state().nNetTimeout.set(timeval{0, 200000});
    click(dialog, Id::IDC_SEND_PIN);
    at<QLineEdit>(dialog, Id::IDC_PIN)->setText("4321");
    click(dialog, Id::IDC_SETTING);
    EXPECT_EQ(stored("BtPinKey"), "4321");
    EXPECT_TRUE(m_window.state().strStatus.get().startsWith("Network connection failed"));
    EXPECT_TRUE(m_window.shown().isEmpty());
    EXPECT_TRUE(m_ui.boxes.empty());
    links().CloseAllLinks();
    EXPECT_EQ(m_printer.connectionCount(), 0);

    // Reopened: the stored texts, and the ticks and user line as every opening has them.
    BluetoothSetting reopened(links());
    EXPECT_EQ(at<QLineEdit>(reopened, Id::IDC_NAME)->text(), "Shop 2");
    EXPECT_EQ(at<QLineEdit>(reopened, Id::IDC_PIN)->text(), "4321");
    EXPECT_TRUE(ticked(reopened, Id::IDC_SEND_NAME));
    EXPECT_FALSE(ticked(reopened, Id::IDC_SEND_USER));
}

// Lines that would not fit the 1024-byte frame: a message naming the limit, nothing sent,
// nothing stored. What fits exactly goes out.
TEST_F(BluetoothDialogTest, TextsTooLongForTheFrameAreRefusedWhole) {
    const struct {
        int chinese;
        QString message;
    } languages[] = {
        {0,
         "The Bluetooth settings command holds at most 1024 bytes; these texts need 1025. "
         "Shorten the name, PIN or user command. Nothing was sent or stored."},
        {1, QString::fromUtf8("蓝牙设置命令最多 1024 字节,这些文本需要 1025 字节。请缩短名称、"
                              "PIN 或用户命令。未发送,也未保存。")},
    };
    for (const auto& l : languages) {
        m_window.state().bChinese = l.chinese;
        m_ui.boxes.clear();
        BluetoothSetting dialog(links());
        dialog.show();
        at<QLineEdit>(dialog, Id::IDC_PIN)->setText("");
        click(dialog, Id::IDC_SEND_USER);
        // 8 header + 1003 name line + 10 empty PIN line + 2 empty user line + 2 closing = 1025.
        at<QLineEdit>(dialog, Id::IDC_NAME)->setText(QString(994, 'n'));
        click(dialog, Id::IDC_SETTING);
        EXPECT_EQ(m_ui.texts(), QStringList{l.message});
        EXPECT_FALSE(QFile::exists(iniPath()));
    }
    links().CloseAllLinks();
    EXPECT_EQ(m_printer.connectionCount(), 0);

    BluetoothSetting dialog(links());
    dialog.show();
    at<QLineEdit>(dialog, Id::IDC_NAME)->setText(QString(993, 'n'));
    at<QLineEdit>(dialog, Id::IDC_PIN)->setText("");
    click(dialog, Id::IDC_SEND_USER);
    click(dialog, Id::IDC_SETTING);
    EXPECT_TRUE(m_printer.waitForBytes(1024, 5000));
    // Stored whole; the next opening reads the first 127 characters of it.
    EXPECT_EQ(ReadIniString(kSectionSet, "BtName", "", 2048), QString(993, 'n'));
    EXPECT_EQ(m_ui.boxes.size(), 1u);
}

}  // namespace
