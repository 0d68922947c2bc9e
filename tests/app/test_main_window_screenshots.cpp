// Saves the main window in both languages as pictures (build/screenshots) and checks that
// every control's text fits its control, which is what a look at the pictures would catch.

#include <QRawFont>

#include "app/language_texts.h"
#include "app/main_controls.h"
#include "core/program_state.h"
#include "main_window_fixture.h"
#include "tests/support/dialog_pictures.h"

namespace {

TEST_F(MainWindowTest, BothLanguagesFitTheirControlsAndAreSavedAsPictures) {
    start();
    for (const bool chinese : {true, false}) {
        window->runCommand(chinese ? 32840 : 32839);
        QCoreApplication::processEvents();
        EXPECT_EQ(ClippedTexts(window.get()).join(u'\n').toStdString(), "")
            << (chinese ? "Chinese" : "English");
        const QString path = ScreenshotDir() + (chinese ? QStringLiteral("/main_window_zh.png")
                                                        : QStringLiteral("/main_window_en.png"));
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    }
}

// Without a font that holds Chinese characters every Chinese text is a row of boxes.
TEST_F(MainWindowTest, ChineseTextsHaveGlyphs) {
    start();
    const QFont font = window->font();
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    ASSERT_TRUE(raw.isValid());
    for (const LanguageControlText& entry : LanguageControlTexts()) {
        for (const QChar c : QString::fromUtf8(entry.zh)) {
            EXPECT_TRUE(raw.supportsCharacter(c)) << entry.id << " " << QString(c).toStdString();
        }
    }
}

}  // namespace
