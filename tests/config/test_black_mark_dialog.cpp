// The black-mark dialog, headless, against a loopback printer: every button's bytes (the table
// the command-line test shares), the validation that stops a command, what is stored and shown,
// the remembered offset across openings, the menu item, and pictures in both languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "app/main_commands.h"
#include "config/black_mark.h"
#include "config/black_mark_dialog.h"
#include "core/settings.h"
#include "netadmin/net_setting_dialog.h"
#include "tests/app/main_window_fixture.h"
#include "tests/config/black_mark_cases.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/dialog_pictures.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/printer_peer.h"
#include "tests/support/silent_listener.h"
#include "tests/support/ui_recorder.h"

namespace {

using Id = CBlackMark::ControlId;

class BlackMarkDialogTest : public testing::Test {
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
    void click(CBlackMark& dialog, int id) {
        auto* button = dialog.control<QAbstractButton>(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void type(CBlackMark& dialog, int id, const QString& text) {
        dialog.control<QLineEdit>(id)->setText(text);
    }
    // What the printer received since the last call.
    QString received(std::size_t expected = 1) {
        m_printer.waitForBytes(expected, 5000);
        const QString hex = HexText(m_printer.received());
        m_printer.clearReceived();
        return hex;
    }

    AppDirGuard m_state;
    UiRecorder m_ui;
    PrinterPeer m_printer;
    FakeMainWindow m_window;
    BlmOffset m_offset;  // the opener's, kept across dialogs
};

TEST_F(BlackMarkDialogTest, EachButtonSendsItsBytes) {
    for (const black_mark_cases::Case& c : black_mark_cases::Cases()) {
        m_window.state().nPrinterModel = c.model;
        m_offset = c.offset;
        CBlackMark dialog(m_window.links(), m_window.state().nPrinterModel, m_offset);
        dialog.m_nX = c.x;
        dialog.m_nL = c.l;
        dialog.m_nP = c.p;
        dialog.m_nD = c.d;
        dialog.m_nW = c.w;
        dialog.showFields();
        click(dialog, c.button);
        const auto size = static_cast<std::size_t>(c.bytes.count(u' ') + 1);
        EXPECT_EQ(received(size), c.bytes) << c.name;
        EXPECT_EQ(m_window.state().strStatus.get(), QString::fromUtf8(c.status)) << c.name;
    }
    EXPECT_TRUE(m_ui.boxes.empty());
}

TEST_F(BlackMarkDialogTest, OpensWithStoredValuesAndTheLanguagesTexts) {
    writeIni("[SET]\nBLMLCUT=33\nBLMPRTCUT=-4\nBLMMAX=120\n");
    for (const int chinese : {1, 0}) {
        m_window.state().bChinese = chinese;
        CBlackMark dialog(m_window.links(), m_window.state().nPrinterModel, m_offset);
        EXPECT_EQ(dialog.windowTitle(), "BlaceMarkSet");
        EXPECT_EQ(dialog.control<QLineEdit>(Id::IDC_CUT)->text(), "33");
        EXPECT_EQ(dialog.control<QLineEdit>(Id::IDC_START)->text(), "-4");
        EXPECT_EQ(dialog.control<QLineEdit>(Id::IDC_LENGTH)->text(), "120");
        EXPECT_EQ(dialog.control<QLineEdit>(Id::IDC_WIDTH)->text(), "10");  // default
        EXPECT_TRUE(dialog.control<QRadioButton>(Id::IDC_FEED_DIRECTION)->isChecked());
        const std::pair<int, const char*> texts[] = {
            {Id::IDC_FEED_DIRECTION, chinese ? "偏移量为进纸方向" : "Feed direction"},
            {Id::IDC_MAX_LENGTH, chinese ? "               请输入黑标间距(票据长):"
                                         : "Please enter the notes long(from mark to mark):"},
            {Id::IDC_TICKET3,
             chinese ? "走纸到下一个切纸位置处切纸" : "Feed to next cutting position "},
            {Id::IDC_OPEN_MARK, chinese ? "开启黑标" : "Open Black Mark"},
        };
        for (const auto& [id, text] : texts) {
            EXPECT_EQ(dialog.control<QAbstractButton>(id)->text(), QString::fromUtf8(text));
        }
    }
}

TEST_F(BlackMarkDialogTest, AFieldOutOfRangeStopsTheCommand) {
    writeIni("[SET]\nBLMLCUT=20\n");
    struct Case {
        int edit;
        const char* text;
        int button;
        const char* message;
    };
    const Case cases[] = {
        {Id::IDC_CUT, "1001", Id::IDC_CUT_OFFSET, "请输入一个 0 至 1000 之间的整数。"},
        {Id::IDC_CUT, "-1", Id::IDC_PRINT_START, "请输入一个 0 至 1000 之间的整数。"},
        {Id::IDC_LENGTH, "49", Id::IDC_MAX_LENGTH, "请输入一个 50 至 500 之间的整数。"},
        {Id::IDC_LENGTH, "501", Id::IDC_CUT_OFFSET, "请输入一个 50 至 500 之间的整数。"},
        {Id::IDC_WIDTH, "2", Id::IDC_MAX_WIDTH, "请输入一个 3 至 30 之间的整数。"},
        {Id::IDC_WIDTH, "31", Id::IDC_MAX_LENGTH, "请输入一个 3 至 30 之间的整数。"},
        {Id::IDC_START, "12mm", Id::IDC_PRINT_START, "请输入一个整数。"},
        {Id::IDC_START, "", Id::IDC_MAX_WIDTH, "请输入一个整数。"},
    };
    for (const Case& c : cases) {
        m_offset = BlmOffset{0x50, 0x00};
        CBlackMark dialog(m_window.links(), m_window.state().nPrinterModel, m_offset);
        type(dialog, c.edit, QString::fromUtf8(c.text));
        m_ui.boxes.clear();
        click(dialog, c.button);
        EXPECT_EQ(m_ui.texts(), QStringList{QString::fromUtf8(c.message)}) << c.text;
        // The cut offset forgets the remembered offset before it reads the fields.
        EXPECT_EQ(m_offset, (c.button == Id::IDC_CUT_OFFSET ? BlmOffset{} : BlmOffset{0x50, 0x00}))
            << c.text;
    }
    EXPECT_EQ(readIni(), "[SET]\nBLMLCUT=20\n");  // nothing stored
    EXPECT_EQ(m_printer.connectionCount(), 0);    // nothing sent
}

TEST_F(BlackMarkDialogTest, ValuesAreStoredEvenWhenTheSendFails) {
    PrinterPeer refusing({kPrintPort}, PrinterPeer::Start::Later);
    m_window.setPrinterAddress(refusing.hostAddress());
    CBlackMark dialog(m_window.links(), m_window.state().nPrinterModel, m_offset);
    type(dialog, Id::IDC_LENGTH, "250");
    type(dialog, Id::IDC_WIDTH, "12");
    type(dialog, Id::IDC_CUT, "7");
    type(dialog, Id::IDC_START, "-3");
    click(dialog, Id::IDC_MAX_LENGTH);
    EXPECT_EQ(m_window.state().strStatus.get(), "Set failed!");
    click(dialog, Id::IDC_MAX_WIDTH);
    click(dialog, Id::IDC_CUT_OFFSET);
    click(dialog, Id::IDC_PRINT_START);
    EXPECT_EQ(readIni(), "[SET]\nBLMMAX=250\nBLMWITCH=12\nBLMLCUT=7\nBLMPRTCUT=-3\n");
    // The length and width results stay in the status; only the mode commands show theirs.
    EXPECT_TRUE(m_window.shown().isEmpty());
    click(dialog, Id::IDC_OPEN_MARK);
    EXPECT_EQ(m_window.shown().value(0), "Open Black Mark failed!");
    m_window.state().bChinese = 1;
    click(dialog, Id::IDC_CLOSE_MARK);
    EXPECT_EQ(m_window.shown().value(1), QString::fromUtf8("关闭黑标失败！"));
}

TEST_F(BlackMarkDialogTest, ShownResultsOfTheModeCommands) {
    CBlackMark dialog(m_window.links(), m_window.state().nPrinterModel, m_offset);
    click(dialog, Id::IDC_CLOSE_MARK);
    m_window.state().bChinese = 1;
    click(dialog, Id::IDC_OPEN_MARK);
    EXPECT_EQ(m_window.shown(),
              (QStringList{"Close Black Mark successful!", QString::fromUtf8("开启黑标成功！")}));
}

// The offset outlives the dialog: a print start in a later opening adds what an earlier one
// left, and a maximum width replaces it.
TEST_F(BlackMarkDialogTest, TheRememberedOffsetOutlivesTheDialog) {
    m_window.state().nPrinterModel = MODEL_POS80;
    {
        CBlackMark dialog(m_window.links(), m_window.state().nPrinterModel, m_offset);
        type(dialog, Id::IDC_CUT, "20");
        click(dialog, Id::IDC_CUT_OFFSET);
        EXPECT_EQ(received(10), "1D 28 46 04 00 02 00 A0 00 00");
    }
    {
        CBlackMark dialog(m_window.links(), m_window.state().nPrinterModel, m_offset);
        type(dialog, Id::IDC_START, "20");
        click(dialog, Id::IDC_PRINT_START);
        EXPECT_EQ(received(10), "1D 28 46 04 00 01 00 40 01 00");  // 160 + 160
        type(dialog, Id::IDC_WIDTH, "10");
        click(dialog, Id::IDC_MAX_WIDTH);
        received(10);
        click(dialog, Id::IDC_PRINT_START);
        EXPECT_EQ(received(10), "1D 28 46 04 00 01 00 F0 00 00");  // 160 + 80
    }
}

// The tickets print the values as last read: an edit changed without its button does not count.
TEST_F(BlackMarkDialogTest, TicketsUseTheValuesLastRead) {
    CBlackMark dialog(m_window.links(), m_window.state().nPrinterModel, m_offset);
    type(dialog, Id::IDC_CUT, "50");
    dialog.control<QRadioButton>(Id::IDC_BACK_DIRECTION)->setChecked(true);
    click(dialog, Id::IDC_TICKET3);
    // X = 20 and the feed direction, as restored when the dialog opened.
    EXPECT_EQ(received(84),
              black_mark_cases::Join({black_mark_cases::kTicket3Title,
                                      black_mark_cases::kTicket3Feed20, "0A 1D 56 01"}));
}

// A value of more than five characters from a hand-edited file: ticket 3 cuts its line to the
// block instead of overrunning it.
TEST_F(BlackMarkDialogTest, AHandEditedCutOffsetIsCutToItsBlock) {
    writeIni("[SET]\nBLMLCUT=123456\n");
    CBlackMark dialog(m_window.links(), m_window.state().nPrinterModel, m_offset);
    click(dialog, Id::IDC_TICKET3);
    EXPECT_EQ(received(84),
              black_mark_cases::Join({black_mark_cases::kTicket3Title,
                                      black_mark_cases::kTicket3Feed123456, "0A 1D 56 01"}));
}

TEST_F(BlackMarkDialogTest, PicturesInBothLanguages) {
    for (const int chinese : {1, 0}) {
        m_window.state().bChinese = chinese;
        CBlackMark dialog(m_window.links(), m_window.state().nPrinterModel, m_offset);
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(ClippedTexts(&dialog).join(u'\n').toStdString(), "") << chinese;
        const QString path =
            ScreenshotDir() + (chinese ? "/black_mark_zh.png" : "/black_mark_en.png");
        EXPECT_TRUE(dialog.grab().save(path)) << path.toStdString();
    }
}

// The menu items open the dialogs over the main window's links: a button pressed in the
// dialog reaches the printer in the window's address field and shows in its status line.
TEST_F(MainWindowTest, MenuItemsOpenTheBlackMarkAndNetworkDialogs) {
    PrinterPeer printer;
    writeIni(QStringLiteral("[Printer Address]\nIP=%1\n[Printer Set]\nPort Select=3\n")
                 .arg(printer.addressText())
                 .toLatin1()
                 .constData());
    start();
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CBlackMark*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->control<QAbstractButton>(Id::IDC_OPEN_MARK), Qt::LeftButton);
        dialog->reject();
    });
    window->runCommand(ID_BLACK_MARK);
    ASSERT_TRUE(printer.waitForBytes(8, 5000));
    EXPECT_EQ(HexText(printer.received()), "1F 1B 1F 80 04 05 06 44");
    EXPECT_EQ(ctl<QLineEdit>(1105)->text(), QString::fromUtf8("开启黑标成功！"));

    for (const int command : {ID_NET_SETTING_ZH, ID_NET_SETTING_EN}) {
        printer.clearReceived();
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<CNetSetting*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QTest::mouseClick(dialog->control<QAbstractButton>(CNetSetting::IDC_SET_MASK),
                              Qt::LeftButton);
            dialog->reject();
        });
        window->runCommand(command);
        ASSERT_TRUE(printer.waitForBytes(8, 5000)) << command;
        EXPECT_EQ(HexText(printer.received()), "1F 1B 1F B0 FF FF FF 00");
    }
}

// A ticket is several sends. Against a printer that never answers, with the longest time-out,
// the dialog stays painted and takes no other input; after a moment a window says the printer
// is waited for, and its Stop ends the whole ticket, not only the send in flight.
TEST_F(BlackMarkDialogTest, APrinterThatNeverAnswersCanBeStoppedFromTheWaitingWindow) {
    SilentListener silent;
    m_window.setPrinterAddress(silent.hostAddress());
    m_window.state().nNetTimeout.set(timeval{30, 0});
    const QString pictures = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(pictures);
    struct Case {
        int chinese;
        const char* waitingText;
    };
    for (const Case& c :
         {Case{0, "Waiting for the printer...|Stop"}, Case{1, "正在等待打印机...|停止"}}) {
        SCOPED_TRACE(c.chinese);
        m_window.state().bChinese = c.chinese;
        CBlackMark dialog(m_window.links(), m_window.state().nPrinterModel, m_offset);
        dialog.show();

        int ticks = 0;
        QString waitingText;
        bool closedUnderTheWait = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            ++ticks;
            auto* waiting = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* stop =
                waiting ? waiting->findChild<QPushButton*>(QStringLiteral("stop")) : nullptr;
            if (stop == nullptr || !stop->isEnabled()) {
                return;
            }
            // The window system's close of the dialog is refused meanwhile: the ticket's
            // sends still use it. Both go through the windows, as the window system's do.
            QCloseEvent close;
            QApplication::sendEvent(dialog.windowHandle(), &close);
            closedUnderTheWait = !dialog.isVisible();
            waitingText =
                waiting->findChild<QLabel*>()->text() + QStringLiteral("|") + stop->text();
            waiting->grab().save(pictures +
                                 (c.chinese ? "/printer_wait_zh.png" : "/printer_wait_en.png"));
            QTest::mouseClick(waiting->windowHandle(), Qt::LeftButton, {},
                              stop->mapTo(waiting, stop->rect().center()));
        });
        poll.start(20);
        QElapsedTimer clock;
        clock.start();
        click(dialog, Id::IDC_TICKET1);  // returns once the ticket has ended
        const qint64 elapsed = clock.elapsed();

        EXPECT_EQ(waitingText.toStdString(), c.waitingText);
        EXPECT_FALSE(closedUnderTheWait);
        EXPECT_GT(ticks, 10);  // the timer ran during the wait: the dialog handled its events
        EXPECT_LT(elapsed, 5000) << "each of the ticket's sends would wait 30 s";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the waiting window is gone
        EXPECT_TRUE(dialog.isVisible());
        std::printf("[          ] stopped after %lld ms\n", static_cast<long long>(elapsed));
    }
}

}  // namespace
