// Every command of the shared table, given through its dialog: the printer receives the bytes
// the table gives (the command-line tests check tarnwick-cli against the same table).
#include <QFile>

#include "tests/config/config_dialog_fixture.h"

namespace {

TEST_F(ConfigDialogTest, EveryButtonSendsTheTablesBytes) {
    for (const ButtonCase& c : ConfigButtonCases()) {
        SCOPED_TRACE(c.what);
        QFile::remove(iniPath());  // each dialog opens as the first time
        PrinterPeer printer;
        m_window.setPrinterAddress(printer.hostAddress());
        const auto dialog = open(c.dialog);
        dialog->show();
        for (const DialogStep& step : c.steps) {
            apply(*dialog, step);
        }
        EXPECT_EQ(receivedLike(printer, c.sends), c.sends);
        EXPECT_TRUE(m_ui.boxes.empty()) << m_ui.lastText().toStdString();
        links().CloseAllLinks();
    }
}

}  // namespace
