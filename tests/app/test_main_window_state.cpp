// Two main windows in one process: each works over a state of its own, so what one chooses
// (language, port, printer address) never becomes what the other uses.

#include <QPlainTextEdit>
#include <QRadioButton>
#include <chrono>

#include "app/main_commands.h"
#include "app/main_controls.h"
#include "core/dotted_quad.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "main_window_fixture.h"
#include "tests/support/printer_peer.h"
#include "tests/support/pty_pair.h"

namespace {

using namespace std::chrono_literals;

TEST_F(MainWindowTest, TwoWindowsEachSendOverTheirOwnChoices) {
    PrinterPeer networkPrinter;
    writeIni(QStringLiteral("[Printer Address]\nIP=%1\n")
                 .arg(DottedQuad(networkPrinter.hostAddress()))
                 .toUtf8()
                 .constData());
    start();
    CQUENLORDlg second(guard.dir());
    second.show();

    // The second window goes English and serial; the first stays as the file left it.
    PtyPair serialPrinter;
    serialPrinter.startReading();
    second.runCommand(ID_LANG_ENGLISH);
    FindControl<QRadioButton>(&second, IDC_RADIO_COM)->click();
    second.state().strComName.set(serialPrinter.slavePath());
    EXPECT_EQ(second.state().nPortType.load(), PORT_COM);
    EXPECT_EQ(second.state().bChinese.load(), 0);
    EXPECT_EQ(window->state().nPortType.load(), PORT_NET);
    EXPECT_EQ(window->state().bChinese.load(), 1);

    // A new address typed into the second window is not the first window's printer.
    FindControl<QPlainTextEdit>(window.get(), IDC_CONTENT)->setPlainText(QStringLiteral("ONE"));
    FindControl<QPlainTextEdit>(&second, IDC_CONTENT)->setPlainText(QStringLiteral("TWO"));
    second.state().addrPrinter.setEntry(0x7F000001);
    window->runCommand(IDC_SEND);
    second.runCommand(IDC_SEND);

    ASSERT_TRUE(networkPrinter.waitForBytes(4, 5000));
    EXPECT_EQ(networkPrinter.received(), (Bytes{'O', 'N', 'E', 0x00}));
    EXPECT_EQ(serialPrinter.waitForBytes(4, 5s), QByteArray("TWO\0", 4));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window->printerJobsBusy() && !second.printerJobsBusy(); }, 5000));
    EXPECT_EQ(window->state().addrPrinter.entry(), networkPrinter.hostAddress());
    // Each status line tells its own send, in its own language.
    EXPECT_NE(window->state().strStatus.get(), second.state().strStatus.get());
    second.links().CloseAllLinks();
}

}  // namespace
