// The advanced dialog, headless: how it opens in both languages, the code-page field stopping
// the commands that read it, which results it shows and where, the file data send, and the
// dialogs it opens.
#include <QCheckBox>
#include <QFile>
#include <QLabel>

#include "config/advanced_texts.h"
#include "core/file_errors.h"
#include "tests/config/config_dialog_fixture.h"
#include "tests/config/modal_watch.h"
#include "tests/support/dialog_pictures.h"
#include "tests/support/file_bytes.h"
#include "ui/xp_button.h"

namespace {

using Id = CCAdvencedDialog::ControlId;

const QString kSent = "Network send data successfully";

QString TextOf(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    return QString();
}

class AdvancedDialogTest : public ConfigDialogTest {
protected:
    void SetUp() override {
        ConfigDialogTest::SetUp();
        m_window.state().bChinese = 0;
    }
    CCAdvencedDialog m_dialog{links()};
};

TEST(AdvancedDialogOpening, TextsSelectionsAndPicturesInBothLanguages) {
    AppDirGuard state;
    FakeMainWindow window;
    for (const int chinese : {1, 0}) {
        SCOPED_TRACE(chinese);
        window.state().bChinese = chinese;
        CCAdvencedDialog dialog(window.links());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), "Advanced");
        for (const auto& entry : advanced_texts::kControlTexts) {
            EXPECT_EQ(TextOf(dialog.control(entry.id)),
                      QString::fromUtf8(chinese ? entry.text.zh : entry.text.en))
                << entry.id;
        }
        EXPECT_EQ(TextOf(dialog.control(Id::IDC_SENSH)), "SensH");
        EXPECT_EQ(TextOf(dialog.control(Id::IDC_USB_PRINTING)), "USB Printing");
        const struct {
            int id;
            int count;
            QString shown;
        } lists[] = {
            {Id::IDC_DELTA, 16, "5"},
            {Id::IDC_SYMBOLOGY, 9, "UPC_A"},
            {Id::IDC_BARCODE_HEIGHT, 255, "129"},
            {Id::IDC_BUZZER, 2, "OFF"},
            {Id::IDC_DENSITY, 3, "NORMAL"},
            {Id::IDC_SENSITIVITY, 24, "12"},
            {Id::IDC_SENSITIVITY_H, 24, "12"},
            {Id::IDC_BAUD, 4, "19200"},
        };
        for (const auto& list : lists) {
            auto* combo = dialog.control<QComboBox>(list.id);
            ASSERT_NE(combo, nullptr) << list.id;
            EXPECT_EQ(combo->count(), list.count) << list.id;
            EXPECT_EQ(combo->currentText(), list.shown) << list.id;
            EXPECT_FALSE(combo->isEditable()) << list.id;
        }
        auto* heights = dialog.control<QComboBox>(Id::IDC_BARCODE_HEIGHT);
        EXPECT_EQ(heights->itemText(0), "1");
        EXPECT_EQ(heights->itemText(254), "255");
        EXPECT_EQ(dialog.control<QComboBox>(Id::IDC_DELTA)->itemText(15), "F");
        EXPECT_EQ(dialog.control<QLineEdit>(Id::IDC_CODEPAGE)->text(), "0");
        EXPECT_FALSE(dialog.control<QCheckBox>(Id::IDC_SENSH)->isChecked());
        // Rounded buttons and plain ones.
        for (int id : {1014, 1015, 1067, 1017, 1018, 1025, 1016, 1083, 1026, 1028, 1027}) {
            EXPECT_NE(qobject_cast<CXPButton*>(dialog.control(id)), nullptr) << id;
        }
        for (int id : {1035, 1029, 1030, 1031, 1032, 1033, 1034, 1036, 1037}) {
            EXPECT_EQ(qobject_cast<CXPButton*>(dialog.control(id)), nullptr) << id;
            EXPECT_NE(dialog.control<QPushButton>(id), nullptr) << id;
        }
        EXPECT_EQ(ClippedTexts(&dialog).join('\n').toStdString(), "");
        EXPECT_TRUE(SaveDialogPicture(&dialog, chinese ? "advanced_zh" : "advanced_en"));
    }
}

// A code page that is no integer stops Set Delta, Set code page, the baud rate and the second
// sensitivity command with the framework's message (Chinese in both languages); the first
// sensitivity command has gone out already. Commands that do not read the field go on.
TEST_F(AdvancedDialogTest, CodePageNotAnIntegerStopsTheCommandsThatReadIt) {
    const struct {
        const char* what;
        QString codePage;
        int button;
        std::vector<QString> sends;
    } cases[] = {
        {"Set Delta", "abc", Id::IDC_SET_DELTA, {}},
        {"Set code page", "12a", Id::IDC_SET_CODEPAGE, {}},
        {"Set code page beyond 32 bits", "4294967296", Id::IDC_SET_CODEPAGE, {}},
        {"baud rate", "", Id::IDC_SET_BAUD, {}},
        {"sensitivity", "x", Id::IDC_SET_SENSITIVITY, {"1F 1B 1F 83 04 05 06 30 0C"}},
        {"Print H does not read it", "x", Id::IDC_PRINT_H, {"02 03 80 00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrinterPeer printer;
        m_window.setPrinterAddress(printer.hostAddress());
        m_ui.boxes.clear();
        CCAdvencedDialog dialog(links());
        dialog.show();
        dialog.control<QCheckBox>(Id::IDC_SENSH)->setChecked(true);
        dialog.control<QLineEdit>(Id::IDC_CODEPAGE)->setText(c.codePage);
        click(dialog, c.button);
        if (c.sends.empty()) {
            EXPECT_EQ(m_ui.texts(), QStringList{QString::fromUtf8("请输入一个整数。")});
            EXPECT_EQ(dialog.focusWidget(), dialog.control(Id::IDC_CODEPAGE));
        } else {
            EXPECT_EQ(receivedLike(printer, c.sends), c.sends);
        }
        if (c.button != Id::IDC_PRINT_H) {
            EXPECT_EQ(m_ui.boxes.size(), 1u);
        }
        links().CloseAllLinks();
        EXPECT_EQ(printer.connectionCount(), static_cast<int>(c.sends.size()));
    }
}

// Only the barcode test shows its result, in the main window's status line; every other
// command leaves it in the status unseen. Without a symbology nothing is sent, but the status
// line is refreshed all the same.
TEST_F(AdvancedDialogTest, OnlyTheBarcodeTestShowsItsResultInTheMainStatusLine) {
    m_dialog.show();
    click(m_dialog, Id::IDC_PRINT_H);
    EXPECT_EQ(m_window.state().strStatus.get(), kSent);
    EXPECT_TRUE(m_window.shown().isEmpty());
    click(m_dialog, Id::IDC_PRINT_BARCODE);
    EXPECT_EQ(m_window.shown(), QStringList{kSent});

    PrinterPeer unreachable({kPrintPort}, PrinterPeer::Start::Later);
    m_window.setPrinterAddress(unreachable.hostAddress());
    m_window.state().nNetTimeout.set(timeval{0, 200000});
    click(m_dialog, Id::IDC_SET_DENSITY);
    const QString failed = m_window.state().strStatus.get();
    EXPECT_TRUE(failed.startsWith("Network connection failed")) << failed.toStdString();
    EXPECT_EQ(m_window.shown(), QStringList{kSent});
    m_window.setPrinterAddress(m_printer.hostAddress());
    m_dialog.control<QComboBox>(Id::IDC_SYMBOLOGY)->setCurrentIndex(-1);
    click(m_dialog, Id::IDC_PRINT_BARCODE);
    EXPECT_EQ(m_window.shown(), (QStringList{kSent, failed}));
    EXPECT_EQ(unreachable.connectionCount(), 0);
    links().CloseAllLinks();
    EXPECT_EQ(m_printer.connectionCount(), 2);  // Print H and the first barcode
}

// Nothing of the advanced dialog is kept in Printer.ini.
TEST_F(AdvancedDialogTest, ItsCommandsStoreNothing) {
    m_dialog.show();
    for (int id : {1015, 1014, 1018, 1017, 1067, 1025, 1016, 1027, 1035, 1033, 1034}) {
        click(m_dialog, id);
    }
    EXPECT_FALSE(QFile::exists(iniPath()));
    links().CloseAllLinks();
    EXPECT_EQ(m_printer.connectionCount(), 11);
}

// The file's bytes as they are, in one send; an empty file is a send
// of nothing; a file that cannot be read gives the framework's message and sends nothing.
TEST_F(AdvancedDialogTest, FileDataSend) {
    QTemporaryDir files;
    const QString data = files.filePath("data.txt");
    const QByteArray bytes("\x1B\x40 text\r\nline\n\x00\xFF\x80", 16);
    WriteFileBytes(data, bytes);
    const QString empty = files.filePath("empty.bin");
    WriteFileBytes(empty, {});
    const QString missing = files.filePath("missing.bin");
    m_dialog.show();

    m_ui.answerFile(data);
    click(m_dialog, Id::IDC_FILE_SEND);
    ASSERT_EQ(m_ui.fileDialogs.size(), 1u);
    EXPECT_FALSE(m_ui.fileDialogs[0].save);
    EXPECT_EQ(m_ui.fileDialogs[0].request.title, "File send");
    // Each name already shows its pattern; a second one would read "(*.bin) (*.bin)".
    EXPECT_EQ(m_ui.fileDialogs[0].request.filter, "Bin Files(*.bin);;TXT Files(*.txt)");
    EXPECT_TRUE(m_ui.fileDialogs[0].request.defaultSuffix.isEmpty());
    EXPECT_EQ(receivedLike(m_printer, {HexText(bytes)}), std::vector<QString>{HexText(bytes)});

    m_ui.answerFile(empty);
    click(m_dialog, Id::IDC_FILE_SEND);
    EXPECT_TRUE(m_printer.waitForConnections(2, 5000));

    m_ui.answerFile(missing);
    click(m_dialog, Id::IDC_FILE_SEND);
    EXPECT_EQ(m_ui.texts(), QStringList{FileNotFoundText(missing)});
    m_ui.answerFile(files.path());
    click(m_dialog, Id::IDC_FILE_SEND);
    EXPECT_EQ(m_ui.boxes.size(), 2u);
    click(m_dialog, Id::IDC_FILE_SEND);  // cancelled
    EXPECT_EQ(m_ui.boxes.size(), 2u);
    EXPECT_EQ(m_ui.fileDialogs.size(), 5u);

    links().CloseAllLinks();
    const auto sends = m_printer.receivedPerConnection();
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_TRUE(sends[1].empty());
}

// The dialogs built elsewhere open through openers handed in; until then their buttons do
// nothing. The DIP and Bluetooth dialogs open modally on top of it.
TEST_F(AdvancedDialogTest, ButtonsThatOpenOtherDialogs) {
    m_dialog.show();
    for (int id : {1083, 1026, 1031, 1036}) {
        click(m_dialog, id);  // inert
        QWidget* parent = nullptr;
        m_dialog.setOpener(id, [&parent](QWidget* p) { parent = p; });
        click(m_dialog, id);
        EXPECT_EQ(parent, &m_dialog) << id;
    }
    const struct {
        int button;
        const char* className;
        const char* title;
    } opened[] = {
        {Id::IDC_P58_DIP, "CP58DipSetting", "P58 DIP Setting"},
        {Id::IDC_P80_DIP, "CP80DIPSetting", "P80 DIP Setting"},
        {Id::IDC_P76E_DIP, "CDIPsetDialog", "P76E DIP Setting"},
        {Id::IDC_BLUETOOTH, "BluetoothSetting", "Bluetooth Setting"},
    };
    for (const auto& o : opened) {
        QString className;
        QString title;
        QWidget* parent = nullptr;
        OnNextModal([&](QDialog* dialog) {
            className = dialog->metaObject()->className();
            title = dialog->windowTitle();
            parent = dialog->parentWidget();
        });
        click(m_dialog, o.button);
        EXPECT_EQ(className, o.className);
        EXPECT_EQ(title, o.title);
        EXPECT_EQ(parent, &m_dialog);
    }
    EXPECT_TRUE(m_ui.boxes.empty());
    links().CloseAllLinks();
    EXPECT_EQ(m_printer.connectionCount(), 0);
}

}  // namespace
