// The logo dialog, headless, against a loopback printer: the sample on each opening, the info
// line, Open / Down / Print / Clear with their sends and status texts, a preview that fails
// while the download still reads the file, the menu item and the advanced dialog's button, and
// pictures in both languages.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/main_commands.h"
#include "app/main_controls.h"
#include "config/advanced_dialog.h"
#include "graphics/barcode_dialog.h"
#include "graphics/logo_dialog.h"
#include "graphics/nv_image.h"
#include "tests/app/main_window_fixture.h"
#include "tests/config/modal_watch.h"
#include "tests/graphics/graphics_dialog_fixture.h"
#include "tests/support/dialog_pictures.h"
#include "ui/picture_area.h"

namespace {

using Id = CLogoDialog::ControlId;

class LogoDialogTest : public GraphicsDialogTest {
protected:
    QString status(const CLogoDialog& dialog) const {
        return dialog.control<QLineEdit>(Id::IDC_STATUS)->text();
    }
    QString picture(const char* name, const QImage& image, const char* format = "BMP") {
        const QString path = m_workDir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
};

TEST_F(LogoDialogTest, OpensWithTheSampleEveryTime) {
    const QString sample = copySample();
    {
        CLogoDialog earlier(m_window.links());
        earlier.setLogoPath(QStringLiteral("/somewhere/else.bmp"));
    }
    CLogoDialog dialog(m_window.links());
    EXPECT_EQ(dialog.logoPath(), sample);
    EXPECT_TRUE(m_ui.boxes.empty());
    EXPECT_EQ(dialog.previewImage().size(), QSize(384, 120));
    EXPECT_EQ(status(dialog),
              QString::fromUtf8("BMP: %1  Width：384  Height：120  Size(bytes)：6144").arg(sample));
    // The frame takes the picture's size, its border around it, from its own corner.
    const QWidget* frame = dialog.control(Id::IDC_PREVIEW);
    EXPECT_EQ(frame->size(), QSize(386, 122));
    EXPECT_EQ(frame->pos(), dialog.mapDialogRect(QRect(10, 14, 342, 221)).topLeft());
    EXPECT_TRUE(dialog.control<QRadioButton>(Id::IDC_NORMAL)->isChecked());
    EXPECT_TRUE(dialog.control<QCheckBox>(Id::IDC_CUT)->isChecked());
    EXPECT_EQ(dialog.control<QAbstractButton>(Id::IDC_DOWNLOAD)->text(), "Down Logo");
}

TEST_F(LogoDialogTest, MissingSampleSaysSoAndKeepsTheGreeting) {
    CLogoDialog dialog(m_window.links());
    EXPECT_EQ(m_ui.texts(), QStringList{"Load Bitmap Fail!"});
    EXPECT_EQ(status(dialog), "Status Bar: Real-time display of bitmap print status!");
    EXPECT_TRUE(dialog.previewImage().isNull());
}

TEST_F(LogoDialogTest, OpenDownloadPrintAndClear) {
    copySample();
    QImage black(16, 8, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QString path = picture("black.bmp", black);
    CLogoDialog dialog(m_window.links());

    m_ui.answerFile(path);
    click(dialog, Id::IDC_OPEN);
    ASSERT_EQ(m_ui.fileDialogs.size(), 1u);
    EXPECT_EQ(m_ui.fileDialogs[0].request.title, "Open File");
    EXPECT_EQ(m_ui.fileDialogs[0].request.filter, "Bmp Files(*.bmp);;All Files(*.*)");
    EXPECT_EQ(dialog.logoPath(), path);
    EXPECT_EQ(status(dialog),
              QString::fromUtf8("BMP: %1  Width：16  Height：8  Size(bytes)：32").arg(path));

    click(dialog, Id::IDC_DOWNLOAD);
    EXPECT_EQ(sends(7 + 16 + 3),
              std::vector<QString>{"1C 71 01 02 00 01 00 FF FF FF FF FF FF FF FF FF FF FF FF FF "
                                   "FF FF FF 00 00 00"});
    EXPECT_EQ(status(dialog), "Network send data successfully");
    EXPECT_TRUE(dialog.control(Id::IDC_DOWNLOAD)->isEnabled());

    click(dialog, Id::IDC_DOUBLE_HEIGHT);
    click(dialog, Id::IDC_CUT);
    click(dialog, Id::IDC_PRINT);
    EXPECT_EQ(sends(14 + 7), (std::vector<QString>{"1B 40 1B 61 01 1D 54 1C 70 01 32 1B 40 00",
                                                   "0A 0A 0A 0A 0A 0A 00"}));
    EXPECT_EQ(status(dialog), "Print Bitmap command  send successful");
    EXPECT_TRUE(dialog.control(Id::IDC_PRINT)->isEnabled());

    click(dialog, Id::IDC_CLEAR);
    EXPECT_EQ(sends(15), std::vector<QString>{"1C 71 01 01 00 01 00 00 00 00 00 00 00 00 00"});
    EXPECT_EQ(status(dialog), "Clear success!");

    // Cancel changes nothing.
    click(dialog, Id::IDC_OPEN);
    EXPECT_EQ(dialog.logoPath(), path);
}

TEST_F(LogoDialogTest, APictureThePreviewCannotReadIsStillDownloaded) {
    copySample();
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::black);
    const QString png = picture("dot.png", dot, "PNG");
    CLogoDialog dialog(m_window.links());
    m_window.state().bChinese = 1;
    m_ui.answerFile(png);
    click(dialog, Id::IDC_OPEN);
    EXPECT_EQ(m_ui.lastText(), QString::fromUtf8("加载位图失败"));
    EXPECT_TRUE(dialog.previewImage().isNull());
    click(dialog, Id::IDC_DOWNLOAD);
    EXPECT_EQ(sends(18), std::vector<QString>{"1C 71 01 01 00 01 00 80 00 00 00 00 00 00 00 00 "
                                              "00 00"});
    EXPECT_EQ(status(dialog), QString::fromUtf8("NET:发送数据成功!"));
}

// Half grey: the printer's own rule prints none of it; dithering prints about half the dots,
// and the preview shows exactly the dots that are sent.
TEST_F(LogoDialogTest, DitheringIsPreviewedAndDownloadedAsShown) {
    copySample();
    QImage grey(16, 16, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    const QString path = picture("grey.bmp", grey);
    CLogoDialog dialog(m_window.links());
    m_ui.answerFile(path);
    click(dialog, Id::IDC_OPEN);
    auto* dither = dialog.control<QComboBox>(Id::IDC_DITHER);
    EXPECT_EQ(dither->currentText(), "Threshold");
    EXPECT_EQ(dialog.previewImage(), DecodeBitmapFile(path));
    click(dialog, Id::IDC_DOWNLOAD);
    EXPECT_EQ(sends(7 + 32 + 3), std::vector<QString>{HexText(NvBitImageCommand(grey))});

    for (const char* method : {"Floyd-Steinberg", "Atkinson"}) {
        QTest::keyClick(dither, Qt::Key_Down);
        EXPECT_EQ(dither->currentText(), method);
        const QImage shown = dialog.previewImage();
        ASSERT_EQ(shown.size(), grey.size());
        int dots = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                dots += qGray(shown.pixel(x, y)) < 128;
            }
        }
        EXPECT_GT(dots, 256 * 35 / 100) << method;
        EXPECT_LT(dots, 256 * 65 / 100) << method;
        click(dialog, Id::IDC_DOWNLOAD);
        EXPECT_EQ(sends(7 + 32 + 3), std::vector<QString>{HexText(NvBitImageCommand(shown))})
            << method;
    }
}

TEST_F(LogoDialogTest, AnEmptyPathOrADeadPrinterIsReported) {
    copySample();
    CLogoDialog dialog(m_window.links());
    const QString before = status(dialog);
    dialog.setLogoPath(QString());
    click(dialog, Id::IDC_DOWNLOAD);
    EXPECT_EQ(m_ui.lastText(), "Please open the bitmap!");
    EXPECT_EQ(status(dialog), before);

    PrinterPeer off({kPrintPort}, PrinterPeer::Start::Later);
    m_window.setPrinterAddress(off.hostAddress());
    click(dialog, Id::IDC_PRINT);
    EXPECT_NE(status(dialog), "Print Bitmap command  send successful");
    EXPECT_EQ(status(dialog), m_window.links().status());
    click(dialog, Id::IDC_CLEAR);
    EXPECT_EQ(status(dialog), "Clear failure!");
    EXPECT_EQ(off.connectionCount(), 0);
}

TEST_F(LogoDialogTest, PicturesInBothLanguages) {
    copySample();
    for (const int chinese : {1, 0}) {
        m_window.state().bChinese = chinese;
        CLogoDialog dialog(m_window.links());
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(ClippedTexts(&dialog).join(u'\n').toStdString(), "") << chinese;
        const QString path = ScreenshotDir() + (chinese ? "/logo_zh.png" : "/logo_en.png");
        EXPECT_TRUE(dialog.grab().save(path)) << path.toStdString();
    }
}

// The menu item (and Ctrl+L) and the advanced dialog's two buttons open the dialogs over the
// main window's links.
TEST_F(MainWindowTest, MenuItemAndAdvancedButtonsOpenTheGraphicsDialogs) {
    // The QR dialog leaves its text file in the current folder: one of the test's own.
    QTemporaryDir workDir;
    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(workDir.path());
    start();
    QString opened;
    OnNextModal([&](QDialog* dialog) { opened = dialog->metaObject()->className(); });
    window->runCommand(ID_LOGO_DOWN);
    EXPECT_EQ(opened, "CLogoDialog");

    // Through the Advanced button, as the window wires it.
    const std::pair<int, const char*> buttons[] = {
        {CCAdvencedDialog::IDC_NV_DOWNLOAD, "CLogoDialog"},
        {CCAdvencedDialog::IDC_QR_TEST, "CBarCodeDialog"}};
    for (const auto& [id, className] : buttons) {
        opened.clear();
        OnNextModal([&, id = id](QDialog* advanced) {
            OnNextModal([&](QDialog* dialog) { opened = dialog->metaObject()->className(); });
            auto* button = advanced->findChild<QAbstractButton*>(QString::number(id));
            ASSERT_NE(button, nullptr);
            button->click();
        });
        window->runCommand(IDC_ADVANCED);
        EXPECT_EQ(opened, className);
    }

    opened.clear();
    OnNextModal([&](QDialog* dialog) { opened = dialog->metaObject()->className(); });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget* content = ctl(1019);
    content->setFocus();
    QTest::keyClick(content, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(opened, "CLogoDialog");
}

}  // namespace
