// The main window's Advanced button, once installed: it opens the advanced dialog on top of the
// window, with the window's links and the openers handed in.
#include <QLabel>
#include <QPushButton>

#include "app/command_table.h"
#include "core/dotted_quad.h"
#include "link/link_manager.h"
#include "tests/app/main_window_fixture.h"
#include "tests/config/modal_watch.h"
#include "tests/support/hex_text.h"
#include "tests/support/printer_peer.h"

namespace {

TEST_F(MainWindowTest, AdvancedButtonOpensTheDialogWithTheWindowsLinks) {
    PrinterPeer printer;
    writeIni(QStringLiteral("[Printer Address]\nIP=%1\n[Printer Set]\nPort Select=3\n"
                            "[Language Select]\nLanguage=0\n")
                 .arg(DottedQuad(printer.hostAddress()))
                 .toUtf8()
                 .constData());
    start();
    QWidget* blackMarkParent = nullptr;
    InstallAdvancedCommands(*window, {{CCAdvencedDialog::IDC_BLACK_MARK,
                                       [&blackMarkParent](QWidget* p) { blackMarkParent = p; }}});

    QString className;
    QWidget* parent = nullptr;
    QString firstLabel;
    QWidget* advanced = nullptr;
    QPoint centre;
    OnNextModal([&](QDialog* dialog) {
        className = dialog->metaObject()->className();
        parent = dialog->parentWidget();
        advanced = dialog;
        centre = dialog->frameGeometry().center();
        if (auto* found = qobject_cast<CCAdvencedDialog*>(dialog)) {
            firstLabel = found->control<QLabel>(CCAdvencedDialog::IDC_H_LABEL)->text();
            QTest::mouseClick(found->control<QPushButton>(CCAdvencedDialog::IDC_PRINT_H),
                              Qt::LeftButton);
            QTest::mouseClick(found->control<QPushButton>(CCAdvencedDialog::IDC_BLACK_MARK),
                              Qt::LeftButton);
        }
    });
    window->move(40, 30);  // off the screen's centre, where a dialog would land by itself
    QTest::mouseClick(ctl<QPushButton>(1030), Qt::LeftButton);
    EXPECT_EQ(className, "CCAdvencedDialog");
    // Centred on the window that opened it, wherever that stands (within a few pixels).
    EXPECT_LE((centre - window->frameGeometry().center()).manhattanLength(), 4);
    EXPECT_EQ(parent, window.get());
    EXPECT_EQ(firstLabel, "H Parameter Set:");
    EXPECT_EQ(blackMarkParent, advanced);
    ASSERT_TRUE(printer.waitForBytes(4, 5000));
    EXPECT_EQ(HexText(printer.received()), "02 03 80 00");
    // The result stays in the window's status, unseen.
    EXPECT_EQ(window->links().status(), "Network send data successfully");
}

}  // namespace
