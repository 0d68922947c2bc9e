// The main window on a settings file it must refuse, and a status text that would span lines.

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

#include "app/main_controls.h"
#include "core/ini_file.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "link/link_manager.h"
#include "main_window_fixture.h"

namespace {

// Hundreds of megabytes: one message box at start-up names the file, the window runs on its
// defaults, and the exit leaves the file as it was.
TEST_F(MainWindowTest, OversizedSettingsFileIsRefusedWithAMessageAndKept) {
    writeIni("[Printer Set]\nPort Select=1\n");
    const qint64 size = qint64{300} * 1024 * 1024;
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.resize(size));  // sparse
    }
    start();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, SettingsFileTooLargeText(iniPath(), true));
    EXPECT_TRUE(ui.boxes[0].text.contains(iniPath()));
    EXPECT_TRUE(ctl<QRadioButton>(1003)->isChecked());  // the default network port
    EXPECT_EQ(window->state().nPortType.load(), PORT_NET);
    finish();
    EXPECT_EQ(QFileInfo(iniPath()).size(), size);
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(28), QByteArray("[Printer Set]\nPort Select=1\n"));
}

TEST_F(MainWindowTest, StatusLineStaysOneLine) {
    start();
    window->links().setStatus(QStringLiteral("COM\n9") + QChar(0x2028) + QStringLiteral("x\r"));
    window->links().showStatus();
    EXPECT_EQ(ctl<QLineEdit>(IDC_STATUS)->text(), QStringLiteral("COM 9 x "));
}

}  // namespace
