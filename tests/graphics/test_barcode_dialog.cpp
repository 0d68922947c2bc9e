// The QR test dialog, headless, against a loopback printer: its first state, every trigger that
// regenerates the preview (and Clear, which does not), the settings keys and the text file the
// encoder is handed, Send Data with its four sends, the refused texts, and pictures in both
// languages.
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

#include "core/ansi_text.h"
#include "core/ini_file.h"
#include "graphics/barcode_dialog.h"
#include "graphics/nv_image.h"
#include "graphics/qr_symbol.h"
#include "tests/graphics/graphics_dialog_fixture.h"
#include "tests/support/dialog_pictures.h"

namespace {

using Id = CBarCodeDialog::ControlId;

class BarCodeDialogTest : public GraphicsDialogTest {
protected:
    QString key(const char* name) const {
        return IniFile(m_state.dir() + QStringLiteral("/Printer.ini"))
            .readString(QStringLiteral("QR"), QLatin1String(name), QStringLiteral("-"), 64);
    }
    QByteArray textFile() const {
        QFile file(m_workDir.filePath(QStringLiteral("temp.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    static QPlainTextEdit* edit(const CBarCodeDialog& dialog) {
        return dialog.control<QPlainTextEdit>(Id::IDC_TEXT);
    }
};

TEST_F(BarCodeDialogTest, OpensWithTheWelcomeTextAndItsPreview) {
    CBarCodeDialog dialog(m_window.links());
    EXPECT_EQ(dialog.control<QComboBox>(Id::IDC_LEVEL)->currentText(), "7%");
    EXPECT_EQ(dialog.control<QComboBox>(Id::IDC_SCALE)->currentText(), "7");
    EXPECT_FALSE(dialog.control<QCheckBox>(Id::IDC_CUT)->isChecked());
    EXPECT_EQ(edit(dialog)->toPlainText(),
              "Welcome to Printer\nTechnology to create advantages\nQuality to win in the future");
    EXPECT_EQ(dialog.generationCount(), 1);
    EXPECT_TRUE(m_ui.boxes.empty());
    EXPECT_EQ(key("ECCLevel"), "7%");
    EXPECT_EQ(key("Scale"), "7");
    const QByteArray text =
        "Welcome to Printer\r\nTechnology to create advantages\r\nQuality to win in the future";
    EXPECT_EQ(textFile(), text + '\0');
    // The preview is the encoder's picture beside the program, shown at its own size.
    const QImage shown = dialog.previewImage();
    EXPECT_EQ(shown, DecodeBitmapFile(m_state.dir() + QStringLiteral("/TempQr.bmp")));
    const auto symbol = EncodeQrSymbol(text, QrEcc::L);
    EXPECT_EQ(shown.width(), (symbol->width + 2 * kQrQuietZone) * 7);
    EXPECT_EQ(dialog.control(Id::IDC_PICTURE)->size(), shown.size());
}

TEST_F(BarCodeDialogTest, EveryChangeRegeneratesButClearDoesNot) {
    CBarCodeDialog dialog(m_window.links());
    dialog.control<QComboBox>(Id::IDC_LEVEL)->setCurrentIndex(3);
    EXPECT_EQ(dialog.generationCount(), 2);
    EXPECT_EQ(key("ECCLevel"), "30%");
    dialog.control<QComboBox>(Id::IDC_SCALE)->setCurrentIndex(1);
    EXPECT_EQ(dialog.generationCount(), 3);
    EXPECT_EQ(key("Scale"), "2");
    const auto symbol = EncodeQrSymbol(ToAnsi(dialog.m_strText), QrEcc::H);
    EXPECT_EQ(dialog.previewImage().width(), (symbol->width + 2 * kQrQuietZone) * 2);

    click(dialog, Id::IDC_GENERATE);
    EXPECT_EQ(dialog.generationCount(), 4);

    click(dialog, Id::IDC_CLEAR);
    EXPECT_EQ(edit(dialog)->toPlainText(), "");
    EXPECT_EQ(dialog.generationCount(), 4);

    // Each character typed regenerates, and the caret stays where the user types.
    edit(dialog)->setFocus();
    QTest::keyClicks(edit(dialog), QStringLiteral("Hi"));
    QTest::sendKeyEvent(QTest::Click, edit(dialog), Qt::Key_unknown, QString::fromUtf8("中"),
                        Qt::NoModifier);
    EXPECT_EQ(dialog.generationCount(), 7);
    EXPECT_EQ(edit(dialog)->toPlainText(), QString::fromUtf8("Hi中"));
    EXPECT_EQ(textFile(), QByteArray("Hi\xD6\xD0", 5));
    EXPECT_TRUE(m_ui.boxes.empty());
}

TEST_F(BarCodeDialogTest, AnEmptyTextCannotBeEncodedAndThePreviewStays) {
    CBarCodeDialog dialog(m_window.links());
    const QImage before = dialog.previewImage();
    click(dialog, Id::IDC_CLEAR);
    click(dialog, Id::IDC_GENERATE);
    EXPECT_EQ(m_ui.texts(), QStringList{"can't create bitmap"});
    EXPECT_EQ(dialog.previewImage(), before);
}

TEST_F(BarCodeDialogTest, SendDataSendsFourCommands) {
    CBarCodeDialog dialog(m_window.links());
    edit(dialog)->setPlainText(QStringLiteral("ABC"));
    dialog.control<QComboBox>(Id::IDC_LEVEL)->setCurrentIndex(1);
    click(dialog, Id::IDC_CUT);
    click(dialog, Id::IDC_SEND);
    EXPECT_EQ(sends(9 + 6 + 11 + 11),
              (std::vector<QString>{"1B 40 0A 1D 28 6B 30 67 07", "1D 28 6B 30 69 49",
                                    "1D 28 6B 30 80 04 00 41 42 43 00",
                                    "1D 28 6B 30 81 1B 4A FA 1D 56 01"}));
    EXPECT_TRUE(m_ui.boxes.empty());
}

TEST_F(BarCodeDialogTest, EmptyOrTooLongTextSendsNothing) {
    CBarCodeDialog dialog(m_window.links());
    click(dialog, Id::IDC_CLEAR);
    m_window.state().bChinese = 1;
    click(dialog, Id::IDC_SEND);
    EXPECT_EQ(m_ui.lastText(), QString::fromUtf8("输入数据为空!"));
    m_window.state().bChinese = 0;
    edit(dialog)->setPlainText(QString(70000, QLatin1Char('x')));
    click(dialog, Id::IDC_SEND);
    EXPECT_TRUE(m_ui.lastText().startsWith("The data are too long (70000 bytes)"));
    QThread::msleep(100);
    EXPECT_EQ(m_printer.connectionCount(), 0);
}

TEST_F(BarCodeDialogTest, PicturesInBothLanguages) {
    for (const int chinese : {1, 0}) {
        m_window.state().bChinese = chinese;
        CBarCodeDialog dialog(m_window.links());
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(ClippedTexts(&dialog).join(u'\n').toStdString(), "") << chinese;
        const QString path = ScreenshotDir() + (chinese ? "/qr_zh.png" : "/qr_en.png");
        EXPECT_TRUE(dialog.grab().save(path)) << path.toStdString();
    }
}

}  // namespace
