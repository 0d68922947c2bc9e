// The main window's content area, clicked headless against a loopback network printer: what
// the printer receives, what the status line and the message boxes say.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "app/auto_send.h"
#include "app/main_commands.h"
#include "app/main_controls.h"
#include "app/send_content.h"
#include "app/text_document.h"
#include "core/dotted_quad.h"
#include "core/program_state.h"
#include "link/com_set_dialog.h"
#include "link/link_manager.h"
#include "link/port_options.h"
#include "main_window_fixture.h"
#include "tests/support/hex_text.h"
#include "tests/support/printer_peer.h"
#include "tests/support/pty_pair.h"
#include "tests/support/silent_listener.h"
#include "ui/ip_address_edit.h"
#include "ui/up_down.h"

namespace {

const QString kExitEn = QStringLiteral("Automatic sending thread was exit！   ");
const QString kNetSent = QStringLiteral("Network send data successfully");

// About 200 KB in short lines (one long line takes the text box seconds to lay out): more than
// a slow reader's socket takes in at once.
QString LongContent() {
    QString text;
    for (int line = 0; line < 2500; ++line) {
        text += QString(79, QLatin1Char('A')) + QLatin1Char('\n');
    }
    return text;
}

// Counts the turns of the window's event loop: a 5 ms timer fires only while events are handled.
struct EventTicks {
    EventTicks() {
        QObject::connect(&timer, &QTimer::timeout, [this] { ++count; });
        timer.start(5);
    }
    QTimer timer;
    int count = 0;
};

class SendingWindowTest : public MainWindowTest {
protected:
    // English interface, network link to the loopback printer (or to `address`).
    void startWindow(int language = 0, const QString& address = QString()) {
        writeIni(QStringLiteral("[Printer Address]\nIP=%1\n[Printer Set]\nPort Select=3\n"
                                "[Language Select]\nLanguage=%2\n")
                     .arg(address.isEmpty() ? printer.addressText() : address)
                     .arg(language)
                     .toUtf8()
                     .constData());
        start();
        QObject::connect(status(), &QLineEdit::textChanged,
                         [this](const QString& text) { statusHistory << text; });
    }
    QLineEdit* status() const { return ctl<QLineEdit>(IDC_STATUS); }
    void setContent(const QString& text) { ctl<QPlainTextEdit>(IDC_CONTENT)->setPlainText(text); }
    QString content() const { return ctl<QPlainTextEdit>(IDC_CONTENT)->toPlainText(); }
    void click(int id) { QTest::mouseClick(ctl<QAbstractButton>(id), Qt::LeftButton); }
    void setRepeat(const QString& text) { ctl<QLineEdit>(IDC_REPEAT)->setText(text); }
    QString menuText(int command) const {
        const QAction* action = window->menuAction(command, window->state().bChinese != 0);
        return action ? action->text() : QStringLiteral("<none>");
    }
    // What a repeated Print disables, so nothing waits behind it or cuts it short: the buttons
    // that send or let go of the links, and the port options in both menus.
    void expectBusyControlsEnabled(bool enabled) const {
        for (const int id : {IDC_CUT_PAPER, IDC_CASH_DRAWER, IDC_TRADITIONAL, IDC_AUTO_SEND,
                             IDC_DRIVER_TEST, IDC_ADVANCED}) {
            EXPECT_EQ(ctl(id)->isEnabled(), enabled) << id;
        }
        for (const bool chinese : {true, false}) {
            const QAction* options = window->menuAction(ID_COM_SETTING, chinese);
            ASSERT_NE(options, nullptr);
            EXPECT_EQ(options->isEnabled(), enabled) << chinese;
        }
    }
    bool waitForExitText(int timeoutMs = 15000) {
        return QTest::qWaitFor([&] { return status()->text().startsWith(kExitEn); }, timeoutMs);
    }

    PrinterPeer printer;
    QStringList statusHistory;
};

TEST_F(SendingWindowTest, SendButtonSendsTextWithItsZeroByte) {
    startWindow();
    setContent("ABC");
    click(IDC_SEND);
    ASSERT_TRUE(printer.waitForBytes(4, 5000));
    EXPECT_EQ(HexText(printer.received()), "41 42 43 00");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->printerJobsBusy(); }, 5000));
    EXPECT_EQ(status()->text(), kNetSent);
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_F(SendingWindowTest, CtrlPSendsHexRepeatedWithTheStatusAfterEach) {
    startWindow();
    setContent("1B 40");
    ctl<QCheckBox>(IDC_HEX)->setChecked(true);
    setRepeat("3");
    // Each repetition shows its result; a marker in between shows each one replaces it.
    QObject::connect(status(), &QLineEdit::textChanged, [this](const QString& text) {
        if (text == kNetSent) {
            status()->setText("-");
        }
    });
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->printerJobsBusy(); }, 5000));
    ASSERT_TRUE(printer.waitForBytes(6, 5000));
    for (const Bytes& bytes : printer.receivedPerConnection()) {
        EXPECT_EQ(HexText(bytes), "1B 40");
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return statusHistory.count(kNetSent) == 3; }, 5000));
}

// A repeated Print runs beside the window: the bytes of each repetition are those of the one
// synchronous send, in order, each followed by its status, with the progress before each.
TEST_F(SendingWindowTest, RepeatedPrintSendsTheSameBytesBesideTheWindow) {
    startWindow();
    const QString text = QStringLiteral("Line 1\n中文 2\n\x1b@");
    setContent(text);
    setRepeat("4");
    const EventTicks ticks;
    click(IDC_SEND);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->printerJobsBusy(); }, 10000));

    Bytes expected;  // what one synchronous send of the window's text gives
    ASSERT_EQ(ContentBytes(window->m_strContent, false, expected), ContentError::None);
    ASSERT_TRUE(window->m_strContent.contains("\r\n"));
    const auto perSend = printer.receivedPerConnection();
    ASSERT_EQ(perSend.size(), 4u);
    for (const Bytes& bytes : perSend) {
        EXPECT_EQ(HexText(bytes), HexText(expected));
    }
    const qint64 n = static_cast<qint64>(expected.size());
    QStringList shown;
    for (const QString& line : statusHistory) {
        if (line.startsWith("Printing") || line == kNetSent) {
            shown << line;
        }
    }
    QStringList wanted;
    for (int k = 1; k <= 4; ++k) {
        wanted << QStringLiteral("Printing %1 of 4 (%2 of %3 bytes sent)")
                      .arg(k)
                      .arg((k - 1) * n)
                      .arg(4 * n)
               << kNetSent;
    }
    EXPECT_EQ(shown.join(u'\n').toStdString(), wanted.join(u'\n').toStdString());
    EXPECT_EQ(ctl<QAbstractButton>(IDC_SEND)->text(), "Print");
    EXPECT_TRUE(ctl(IDC_CUT_PAPER)->isEnabled());
    EXPECT_GT(ticks.count, 0);
}

// A printer gone in the middle of a run: the progress keeps the count of failed sends (each
// failure's own status is replaced by the next line at once), and the bytes count only what
// the printer took.
TEST_F(SendingWindowTest, RepeatedPrintCountsTheFailedSends) {
    startWindow();
    setContent("AB");
    setRepeat("3");
    printer.setCloseOnAccept(true);
    click(IDC_SEND);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->printerJobsBusy(); }, 20000));
    QStringList progress;
    for (const QString& line : statusHistory) {
        if (line.startsWith("Printing")) {
            progress << line;
        }
    }
    EXPECT_EQ(progress.join(u'\n').toStdString(),
              "Printing 1 of 3 (0 of 9 bytes sent)\n"
              "Printing 2 of 3 (0 of 9 bytes sent, 1 failed)\n"
              "Printing 3 of 3 (0 of 9 bytes sent, 2 failed)");
    EXPECT_FALSE(status()->text().startsWith("Printing"));  // the last send's own status
    EXPECT_NE(status()->text(), kNetSent);
}

// A printer that reads slowly holds each repetition for minutes: Stop (the Print button)
// and closing the window both cut the send in flight short.
TEST_F(SendingWindowTest, StopAndCloseCutARepeatedPrintShort) {
    printer.setReadRate(20000);
    for (const bool closeWindow : {false, true}) {
        SCOPED_TRACE(closeWindow ? "close" : "stop");
        printer.clearReceived();
        startWindow();
        setContent(LongContent());
        setRepeat("50");
        const EventTicks ticks;
        click(IDC_SEND);
        EXPECT_EQ(ctl<QAbstractButton>(IDC_SEND)->text(), "Stop");
        expectBusyControlsEnabled(false);
        ASSERT_TRUE(printer.waitForBytes(1, 5000));
        const int ticksBefore = ticks.count;
        QTest::qWait(100);
        EXPECT_GT(ticks.count, ticksBefore);  // the window handles events during the send
        Bytes one;
        ASSERT_EQ(ContentBytes(window->m_strContent, false, one), ContentError::None);
        EXPECT_EQ(status()->text(),
                  QStringLiteral("Printing 1 of 50 (0 of %1 bytes sent)").arg(50 * one.size()));

        QElapsedTimer ending;
        ending.start();
        if (closeWindow) {
            finish();
            EXPECT_LT(ending.elapsed(), 2000);  // the rest of the send would take minutes
        } else {
            // A language switch meanwhile keeps the button the run's Stop.
            window->runCommand(ID_LANG_CHINESE);
            EXPECT_EQ(ctl<QAbstractButton>(IDC_SEND)->text(), "停止");
            window->runCommand(ID_LANG_ENGLISH);
            EXPECT_EQ(ctl<QAbstractButton>(IDC_SEND)->text(), "Stop");
            click(IDC_SEND);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window->printerJobsBusy(); }, 2000));
            EXPECT_LT(ending.elapsed(), 2000);
            EXPECT_EQ(status()->text(), "Printing stopped: 0 of 50 sent, 0 failed");
            EXPECT_EQ(ctl<QAbstractButton>(IDC_SEND)->text(), "Print");
            expectBusyControlsEnabled(true);
            EXPECT_EQ(printer.connectionCount(), 1);
            finish();
        }
    }
}

// Print and the one-click buttons send beside the window: against a printer that never
// answers, with the longest time-out, the window goes on handling events, shows the job as
// running (Print is its Stop), and Stop ends the job at once.
TEST_F(SendingWindowTest, ASingleSendToASilentPrinterKeepsTheWindowAndStops) {
    SilentListener silent;
    ASSERT_TRUE(QDir(guard.dir()).mkpath(QStringLiteral("Text_Sample")));
    QFile sample(guard.dir() + QStringLiteral("/Text_Sample/Traditional_80.qvd"));
    ASSERT_TRUE(sample.open(QIODevice::WriteOnly));
    sample.write("sample\n");
    sample.close();
    for (const int button : {IDC_SEND, IDC_CUT_PAPER, IDC_CASH_DRAWER, IDC_TRADITIONAL}) {
        SCOPED_TRACE(button);
        startWindow(0, DottedQuad(silent.hostAddress()));
        window->state().nNetTimeout.set(timeval{30, 0});
        setContent("A");
        const EventTicks ticks;
        click(button);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return ctl<QAbstractButton>(IDC_SEND)->text() == "Stop"; }, 2000));
        EXPECT_TRUE(window->printerJobsBusy());
        expectBusyControlsEnabled(false);
        const int ticksBefore = ticks.count;
        QTest::qWait(100);
        EXPECT_GT(ticks.count, ticksBefore);  // the window handles events while the job waits

        QElapsedTimer ending;
        ending.start();
        click(IDC_SEND);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->printerJobsBusy(); }, 2000));
        EXPECT_LT(ending.elapsed(), 2000);  // the connect alone would take 30 s
        EXPECT_EQ(ctl<QAbstractButton>(IDC_SEND)->text(), "Print");
        expectBusyControlsEnabled(true);
        if (button == IDC_SEND) {
            EXPECT_EQ(status()->text(), "Printing stopped: 0 of 1 sent, 0 failed");
        }
        finish();
    }
}

// Clicks that come while a job runs wait their turn, as they did when each click sent before
// the window took the next: every one arrives, in the order clicked.
TEST_F(SendingWindowTest, ClicksDuringAJobArriveInTheirOrder) {
    startWindow();
    setContent("ABC");
    click(IDC_SEND);
    click(IDC_CUT_PAPER);
    click(IDC_CASH_DRAWER);
    click(IDC_SEND);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->printerJobsBusy(); }, 10000));
    ASSERT_TRUE(printer.waitForBytes(4 + 7 + 6 + 4, 5000));
    QStringList sends;
    for (const Bytes& bytes : printer.receivedPerConnection()) {
        sends << HexText(bytes);
    }
    EXPECT_EQ(sends.join(u'|').toStdString(),
              "41 42 43 00|1D 56 42 00 0A 0A 00|1B 70 00 1E FF 00|41 42 43 00");
    EXPECT_EQ(status()->text(), kNetSent);
}

// The progress of a repeated Print and its Stop button, in both languages (build/screenshots).
TEST_F(SendingWindowTest, PicturesOfARepeatedPrint) {
    printer.setReadRate(20000);
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    for (const int chinese : {1, 0}) {
        printer.clearReceived();
        startWindow(chinese);
        setContent(LongContent());
        setRepeat("50");
        click(IDC_SEND);
        ASSERT_TRUE(printer.waitForBytes(1, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return status()->text().contains("50"); }, 2000));
        EXPECT_TRUE(window->grab().save(
            dir + (chinese ? "/print_progress_zh.png" : "/print_progress_en.png")));
        click(IDC_SEND);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->printerJobsBusy(); }, 2000));
        finish();
    }
}

TEST_F(SendingWindowTest, BadInputShowsItsMessageAndSendsNothing) {
    startWindow();
    const QString before = status()->text();
    struct Case {
        const char* content;
        bool hex;
        const char* repeat;
        const char* message;  // empty: no box
    };
    const Case cases[] = {
        {"1B 4G", true, "1", "Hexadecimal character input Error！"},
        {"", false, "1", "The input data is empty!"},
        {"ABC", false, "0", ""},
        {"ABC", false, "-3", ""},
        {"ABC", false, "x", "请输入一个整数。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        ui.boxes.clear();
        setContent(QString::fromUtf8(c.content));
        ctl<QCheckBox>(IDC_HEX)->setChecked(c.hex);
        setRepeat(c.repeat);
        click(IDC_SEND);
        const QStringList expected =
            *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        EXPECT_EQ(ui.texts(), expected);
    }
    QTest::qWait(100);
    EXPECT_EQ(printer.connectionCount(), 0);
    EXPECT_EQ(status()->text(), before);
}

// A period the framework refuses: its message, and the box left unticked with Send usable,
// since nothing runs.
TEST_F(SendingWindowTest, BadPeriodLeavesAutoSendUnticked) {
    startWindow();
    setContent("ABC");
    for (const char* period : {"0", "70000", "x"}) {
        SCOPED_TRACE(period);
        ui.boxes.clear();
        ctl<QLineEdit>(IDC_PERIOD)->setText(period);
        click(IDC_AUTO_SEND);
        EXPECT_EQ(ui.texts().size(), 1);
        EXPECT_FALSE(ctl<QCheckBox>(IDC_AUTO_SEND)->isChecked());
        EXPECT_TRUE(ctl(IDC_SEND)->isEnabled());
        EXPECT_EQ(window->autoSend().autoSendRun(), 0);
    }
    QTest::qWait(100);
    EXPECT_EQ(printer.connectionCount(), 0);
}

TEST_F(SendingWindowTest, UpDownStepsTheRepeatCountNeverBelowOne) {
    startWindow();
    auto* spin = ctl<UpDown>(IDC_REPEAT_SPIN);
    auto* repeat = ctl<QLineEdit>(IDC_REPEAT);
    EXPECT_EQ(repeat->text(), "1");
    spin->stepUp();
    spin->stepUp();
    EXPECT_EQ(repeat->text(), "3");
    spin->stepDown();
    EXPECT_EQ(repeat->text(), "2");
    spin->stepDown();
    spin->stepDown();
    EXPECT_EQ(repeat->text(), "1");
    repeat->setText("-5");  // typed: the down arrow brings it back to 1
    spin->stepDown();
    EXPECT_EQ(repeat->text(), "1");
}

TEST_F(SendingWindowTest, CutPaperAutoSendCountsAndClearingEndsIt) {
    startWindow();
    setContent("ignored");
    ctl<QLineEdit>(IDC_PERIOD)->setText("20");
    click(IDC_CUT_AUTO);
    EXPECT_TRUE(window->autoSend().cutPaperAuto());
    click(IDC_AUTO_SEND);
    EXPECT_FALSE(ctl(IDC_SEND)->isEnabled());
    EXPECT_EQ(window->autoSend().autoSendRun(), 1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return statusHistory.contains("The number of sent: 3"); }, 10000));

    click(IDC_AUTO_SEND);
    EXPECT_TRUE(ctl(IDC_SEND)->isEnabled());
    EXPECT_EQ(window->autoSend().autoSendRun(), 0);
    ASSERT_TRUE(waitForExitText());

    const auto perSend = printer.receivedPerConnection();
    ASSERT_GE(perSend.size(), 3u);
    for (const Bytes& bytes : perSend) {
        EXPECT_EQ(HexText(bytes), "1D 56 01 0A 0A");
    }
    const QString last = QStringLiteral("The number of sent: %1").arg(perSend.size());
    EXPECT_EQ(status()->text(), kExitEn + last);
    // Every count was shown, in order.
    QStringList counts = statusHistory.filter(QRegularExpression("^The number of sent: "));
    ASSERT_EQ(counts.size(), qsizetype(perSend.size()));
    for (qsizetype i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i], QStringLiteral("The number of sent: %1").arg(i + 1));
    }
}

TEST_F(SendingWindowTest, AutoSendToAnUnreachablePrinterStopsWithTheBoxTicked) {
    PrinterPeer unreachable({kPrintPort}, PrinterPeer::Start::Later);
    startWindow();
    ctl<IpAddressEdit>(IDC_PRINTER_IP)->setAddress(unreachable.hostAddress());
    setContent("ABC");
    click(IDC_AUTO_SEND);
    ASSERT_TRUE(waitForExitText());
    EXPECT_EQ(status()->text(),
              kExitEn +
                  "Network connection failed! If to confirm the current printer IP is correct, "
                  "the cable interface connected, and restart the printer after the connection "
                  "fails, you can try to increase timeout");
    // A text longer than the line is shown from its first word, not scrolled to its end.
    EXPECT_EQ(status()->cursorPosition(), 0);
    EXPECT_TRUE(ctl<QCheckBox>(IDC_AUTO_SEND)->isChecked());
    EXPECT_FALSE(ctl(IDC_SEND)->isEnabled());
    EXPECT_EQ(window->autoSend().autoSendRun(), 1);

    click(IDC_AUTO_SEND);  // stuck -> idle
    EXPECT_TRUE(ctl(IDC_SEND)->isEnabled());
    EXPECT_EQ(unreachable.connectionCount(), 0);
}

TEST_F(SendingWindowTest, AutoSendWithBadContentShowsTheMessageAndStays) {
    startWindow();
    setContent("1B 4G");
    ctl<QCheckBox>(IDC_HEX)->setChecked(true);
    click(IDC_AUTO_SEND);
    EXPECT_EQ(ui.texts(), QStringList{"Hexadecimal character input Error！"});
    EXPECT_TRUE(ctl<QCheckBox>(IDC_AUTO_SEND)->isChecked());
    EXPECT_FALSE(ctl(IDC_SEND)->isEnabled());
    click(IDC_AUTO_SEND);
    EXPECT_TRUE(ctl(IDC_SEND)->isEnabled());
    QTest::qWait(100);
    EXPECT_EQ(printer.connectionCount(), 0);
}

TEST_F(SendingWindowTest, DriverTestAndPortOptionsLetTheLinksGo) {
    startWindow();
    PtyPair serialPrinter;
    serialPrinter.startReading();
    window->state().strComName.set(serialPrinter.slavePath());
    window->state().nPortType = PORT_COM;
    setContent("A");
    // Asked once the Print sent beside the window has ended: a hold would cut it short.
    const auto serialOpen = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->printerJobsBusy(); }, 5000));
        return window->links().hold().serial().isOpen();
    };
    click(IDC_SEND);
    ASSERT_TRUE(serialOpen());
    bool closedWhileOpen = false;
    QTimer::singleShot(0, [&] {
        closedWhileOpen = !serialOpen();
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    click(IDC_DRIVER_TEST);  // the driver test dialog runs while the links are let go
    EXPECT_TRUE(closedWhileOpen);
    EXPECT_FALSE(serialOpen());

    click(IDC_SEND);
    ASSERT_TRUE(serialOpen());
    quint32 handedOver = 0;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CComSetDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        handedOver = dialog->printerAddressField();
        dialog->reject();
    });
    window->runCommand(ID_COM_SETTING);
    EXPECT_FALSE(serialOpen());
    EXPECT_EQ(handedOver, printer.hostAddress());
}

TEST_F(SendingWindowTest, DocumentCommandsThroughTheMenu) {
    startWindow();
    const QString path = guard.dir() + "/doc.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString::fromUtf8("第一行\r\nline 2").toUtf8());
    file.close();

    ui.answerFile(path);
    window->runCommand(ID_FILE_OPEN);
    EXPECT_EQ(content(), QString::fromUtf8("第一行\nline 2"));
    EXPECT_EQ(menuText(ID_FILE_SAVE), QString::fromUtf8("保存 (%1)").arg(path));
    EXPECT_EQ(menuText(ID_FILE_CLOSE), QString::fromUtf8("关闭 (%1)").arg(path));
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].request.title, QString::fromUtf8("打开文件"));
    EXPECT_EQ(ui.fileDialogs[0].request.filter, "Text Files(*.txt);;All Files(*.*)");

    // Clear, type, Save: the opened file takes the new text, line breaks as CR LF.
    ctl<IpAddressEdit>(IDC_NEW_IP)->setAddress(0x0A000001);  // typed, not yet read
    click(IDC_CLEAR);
    EXPECT_EQ(content(), QString());
    EXPECT_EQ(ctl<IpAddressEdit>(IDC_NEW_IP)->address(), 0x0A000001u);  // left as typed
    setContent(QString::fromUtf8("新\n内容"));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QString::fromUtf8("新\r\n内容").toUtf8());
    file.close();
    EXPECT_EQ(ui.fileDialogs.size(), 1u);

    // Close in the English interface: the items get their Chinese texts back.
    window->runCommand(ID_FILE_CLOSE);
    EXPECT_EQ(content(), QString());
    EXPECT_EQ(window->document().path(), QString());
    EXPECT_EQ(menuText(ID_FILE_SAVE), QString::fromUtf8("保存(&S)\tCtrl+S"));
    EXPECT_EQ(menuText(ID_FILE_CLOSE), QString::fromUtf8("关闭"));

    // Close again with no document: the box keeps its text.
    setContent("kept");
    window->runCommand(ID_FILE_CLOSE);
    EXPECT_EQ(content(), "kept");
    EXPECT_TRUE(ui.texts().isEmpty());
}

// The program ends while auto-send runs: the thread is stopped and waited for, nothing is left
// running against the closed links or the destroyed window.
TEST_F(SendingWindowTest, ClosingTheProgramWhileAutoSendRunsEndsCleanly) {
    startWindow();
    setContent("ABC");
    ctl<QLineEdit>(IDC_PERIOD)->setText("1");
    click(IDC_AUTO_SEND);
    ASSERT_TRUE(printer.waitForConnections(3, 10000));
    window->EndProgram();  // the closing steps, as the window's end runs them
    const QString status = window->state().strStatus.get();
    finish();
    const int connections = printer.connectionCount();
    QTest::qWait(300);
    EXPECT_EQ(printer.connectionCount(), connections);  // nothing sends any more
    EXPECT_TRUE(status.startsWith(kExitEn));
}

}  // namespace
