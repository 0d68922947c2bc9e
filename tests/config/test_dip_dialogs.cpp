// The three DIP switch dialogs, headless: their texts in both languages, the choices restored
// from Printer.ini, the byte stored (signed) before it is sent, whatever the send gives.
#include <QGroupBox>
#include <QRadioButton>

#include "config/dip_texts.h"
#include "core/settings.h"
#include "tests/config/config_dialog_fixture.h"
#include "tests/support/dialog_pictures.h"
#include "ui/xp_button.h"

namespace {

// The identifiers of the checked radio buttons, in ascending order.
std::vector<int> Checked(const DialogBase& dialog) {
    std::vector<int> ids;
    for (int id = 1000; id <= 1047; ++id) {
        if (auto* radio = dialog.control<QRadioButton>(id); radio && radio->isChecked()) {
            ids.push_back(id);
        }
    }
    return ids;
}

QStringList GroupTitles(const DialogBase& dialog) {
    QStringList titles;
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        titles << group->title();
    }
    return titles;
}

class DipDialogTest : public ConfigDialogTest {
protected:
    void store(const char* key, const char* value) {
        WriteIniString(kSectionSet, key, QString::fromLatin1(value));
    }
    QString stored(const char* key) { return ReadIniString(kSectionSet, key, "(none)"); }
};

TEST_F(DipDialogTest, TextsFirstChoicesAndPicturesInBothLanguages) {
    const QStringList p58Groups{"Select cutter", "Cutter mode", "Print desity", "Select beeper",
                                "Cutter with drawer"};
    const QStringList p80Groups{"Select cutter",
                                "Select beeper",
                                "Print desity",
                                "Chinese mode",
                                "Character per line(FontA/B)",
                                "Cutter with drawer",
                                "Serial baudrate"};
    const QStringList p76Zh{"黑标模式",   "切刀选择",     "切刀模式",      "单向选择",
                            "双字节代码", "纸宽58MM选择", "每行打印字符数"};
    const QStringList p76En{"Set BlackMark", "Cut Select",  "Cut Mode",           "Sig Select",
                            "Double Byte",   "58mm Select", "characters per line"};
    const struct {
        ConfigDialog which;
        const char* picture;
        QString title;
        QStringList groupsZh;
        QStringList groupsEn;
        QString settingZh;
        bool rounded;
        std::vector<int> checked;
    } cases[] = {
        {ConfigDialog::P58Dip,
         "p58_dip",
         "P58 DIP Setting",
         p58Groups,
         p58Groups,
         "Setting",
         false,
         {1000, 1002, 1004, 1006, 1040}},
        {ConfigDialog::P80Dip,
         "p80_dip",
         "P80 DIP Setting",
         p80Groups,
         p80Groups,
         "Setting",
         false,
         {1000, 1002, 1004, 1006, 1040, 1042}},
        {ConfigDialog::P76EDip,
         "p76e_dip",
         "P76E DIP Setting",
         p76Zh,
         p76En,
         "设置",
         true,
         {1000, 1002, 1004, 1006, 1040, 1042, 1045}},
    };
    for (const auto& c : cases) {
        for (const int chinese : {1, 0}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.picture).arg(chinese).toStdString());
            m_window.state().bChinese = chinese;
            const auto dialog = open(c.which);
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
            EXPECT_EQ(dialog->windowTitle(), c.title);
            EXPECT_EQ(GroupTitles(*dialog), chinese ? c.groupsZh : c.groupsEn);
            auto* setting = at<QPushButton>(*dialog, DipDialog::IDC_SETTING);
            EXPECT_EQ(setting->text(), chinese ? c.settingZh : QString("Setting"));
            EXPECT_EQ(qobject_cast<CXPButton*>(setting) != nullptr, c.rounded);
            EXPECT_EQ(Checked(*dialog), c.checked);
            if (c.which == ConfigDialog::P80Dip) {
                EXPECT_EQ(at<QComboBox>(*dialog, 1020)->currentText(), "19200");
            }
            EXPECT_EQ(ClippedTexts(dialog.get()).join('\n').toStdString(), "");
            EXPECT_TRUE(SaveDialogPicture(
                dialog.get(), QString::fromLatin1(c.picture) + (chinese ? "_zh" : "_en")));
        }
    }
}

// Stored values, signed or not, restore the same choices; bits a dialog has no switch for are
// ignored, and the byte sent again is the one the choices make.
TEST_F(DipDialogTest, ChoicesRestoredFromTheStoredByteAndSentAgain) {
    const struct {
        ConfigDialog which;
        const char* key;
        const char* value;
        std::vector<int> checked;
        QString baud;
        QString sent;
    } cases[] = {
        {ConfigDialog::P58Dip, "P58SW", "-27", {1001, 1003, 1005, 1039, 1041}, "", "E5"},
        {ConfigDialog::P58Dip, "P58SW", "229", {1001, 1003, 1005, 1039, 1041}, "", "E5"},
        {ConfigDialog::P58Dip, "P58SW", "26", {1000, 1002, 1004, 1006, 1040}, "", "00"},
        {ConfigDialog::P80Dip, "P80SW", "-1", {1001, 1003, 1005, 1039, 1041, 1043}, "38400", "FF"},
        {ConfigDialog::P80Dip, "P80SW", "-59", {1001, 1002, 1005, 1006, 1040, 1042}, "38400", "C5"},
        {ConfigDialog::P80Dip, "P80SW", "64", {1000, 1002, 1004, 1006, 1040, 1042}, "9600", "40"},
        {ConfigDialog::P76EDip,
         "P76ESW",
         "-64",
         {1000, 1002, 1004, 1006, 1040, 1043, 1046},
         "",
         "C0"},
        {ConfigDialog::P76EDip,
         "P76ESW",
         "-128",
         {1000, 1002, 1004, 1006, 1040, 1042, 1044},
         "",
         "80"},
        {ConfigDialog::P76EDip,
         "P76ESW",
         "64",
         {1000, 1002, 1004, 1006, 1040, 1043, 1047},
         "",
         "40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1=%2").arg(c.key, c.value).toStdString());
        PrinterPeer printer;
        m_window.setPrinterAddress(printer.hostAddress());
        store(c.key, c.value);
        const auto dialog = open(c.which);
        dialog->show();
        EXPECT_EQ(Checked(*dialog), c.checked);
        if (!c.baud.isEmpty()) {
            EXPECT_EQ(at<QComboBox>(*dialog, 1020)->currentText(), c.baud);
        }
        click(*dialog, DipDialog::IDC_SETTING);
        const QString command = "1F 1B 1F BF " + c.sent + " 00";
        EXPECT_EQ(receivedLike(printer, {command}), std::vector<QString>{command});
        links().CloseAllLinks();
    }
}

// Radio clicks store and send nothing; Setting stores the byte as a signed number, also when
// the printer cannot be reached; the next opening shows it.
TEST_F(DipDialogTest, SettingStoresTheSignedByteWhateverTheSendGives) {
    PrinterPeer unreachable({kPrintPort}, PrinterPeer::Start::Later);
    m_window.setPrinterAddress(unreachable.hostAddress());
    m_window.state().nNetTimeout.set(timeval{0, 200000});
    m_window.state().bChinese = 0;
    {
        CP58DipSetting dialog(links());
        dialog.show();
        for (int id : {1001, 1003, 1005, 1039, 1041}) {
            click(dialog, id);
        }
        EXPECT_FALSE(QFile::exists(iniPath()));
        click(dialog, DipDialog::IDC_SETTING);
        EXPECT_EQ(stored("P58SW"), "-27");
        EXPECT_TRUE(m_window.state().strStatus.get().startsWith("Network connection failed"));
        EXPECT_TRUE(m_window.shown().isEmpty());
        EXPECT_TRUE(m_ui.boxes.empty());
    }
    {
        // "58mm Select" OFF with "33/27CPL": bits 6 and 7 clear; the next opening shows
        // "42/35CPL", the right-hand choice of the 76 mm row.
        CDIPsetDialog dialog(links());
        dialog.show();
        click(dialog, 1047);
        click(dialog, DipDialog::IDC_SETTING);
        EXPECT_EQ(stored("P76ESW"), "0");
        CDIPsetDialog reopened(links());
        EXPECT_EQ(Checked(reopened), (std::vector<int>{1000, 1002, 1004, 1006, 1040, 1042, 1045}));
    }
    {
        CP80DIPSetting dialog(links());
        dialog.show();
        for (int id : {1001, 1003, 1005, 1039, 1041, 1043}) {
            click(dialog, id);
        }
        at<QComboBox>(dialog, 1020)->setCurrentIndex(2);
        click(dialog, DipDialog::IDC_SETTING);
        EXPECT_EQ(stored("P80SW"), "-1");
        CP80DIPSetting reopened(links());
        EXPECT_EQ(Checked(reopened), (std::vector<int>{1001, 1003, 1005, 1039, 1041, 1043}));
        EXPECT_EQ(at<QComboBox>(reopened, 1020)->currentText(), "38400");
    }
    EXPECT_EQ(unreachable.connectionCount(), 0);
}

}  // namespace
