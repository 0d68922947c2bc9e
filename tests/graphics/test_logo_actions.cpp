// The logo's print, clear and download against a loopback printer: the sends of every size mode
// with and without the cut, the status texts, a dead printer, and the info line.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include "core/program_state.h"
#include "graphics/logo_actions.h"
#include "graphics/logo_commands.h"
#include "graphics/logo_info.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/peer_sends.h"
#include "tests/support/printer_peer.h"

namespace {

class LogoActionsTest : public testing::Test {
protected:
    void SetUp() override {
        m_window.state().nPortType = PORT_NET;
        m_window.state().bChinese = 0;
        m_window.setPrinterAddress(m_printer.hostAddress());
    }
    void TearDown() override { m_window.links().CloseAllLinks(); }

    // One hex text per send (the network link connects anew for each).
    std::vector<QString> sends(int count) {
        EXPECT_TRUE(m_printer.waitForConnections(count, 5000));
        std::vector<QString> hex;
        for (int i = 0; i < 50 && static_cast<int>(hex.size()) < count; ++i) {
            hex = SendsAsHex(m_printer);
            if (static_cast<int>(hex.size()) < count) {
                QThread::msleep(20);
            }
        }
        m_printer.clearReceived();
        return hex;
    }

    AppDirGuard m_state;
    PrinterPeer m_printer;
    FakeMainWindow m_window;
};

TEST_F(LogoActionsTest, PrintSendsTheSizeModeThenFeedAndCut) {
    const char* kFeed = "0A 0A 0A 0A 0A 0A 00";
    const char* kCut = "1D 56 01 00 0A 0A 00";
    for (int mode = 0; mode < 4; ++mode) {
        for (const bool cut : {true, false}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << (cut ? " cut" : ""));
            EXPECT_EQ(PrintNvLogo(m_window.links(), mode, cut), 1);
            std::vector<QString> expected{
                QStringLiteral("1B 40 1B 61 01 1D 54 1C 70 01 3%1 1B 40 00").arg(mode),
                QLatin1String(kFeed)};
            if (cut) {
                expected.push_back(QLatin1String(kCut));
            }
            EXPECT_EQ(sends(static_cast<int>(expected.size())), expected);
            EXPECT_EQ(m_window.links().status(), "Print Bitmap command  send successful");
            m_printer.clearReceived();
        }
    }
}

TEST_F(LogoActionsTest, ClearSendsFifteenBytesAndSaysSo) {
    EXPECT_EQ(ClearNvLogo(m_window.links()), 1);
    EXPECT_EQ(sends(1), std::vector<QString>{"1C 71 01 01 00 01 00 00 00 00 00 00 00 00 00"});
    EXPECT_EQ(m_window.links().status(), "Clear success!");
    m_window.state().bChinese = 1;
    ClearNvLogo(m_window.links());
    EXPECT_EQ(m_window.links().status(), QString::fromUtf8("清除成功"));
}

TEST_F(LogoActionsTest, DeadPrinterStopsThePrintAndFailsTheClear) {
    PrinterPeer off({kPrintPort}, PrinterPeer::Start::Later);  // refuses every connect
    m_window.setPrinterAddress(off.hostAddress());
    EXPECT_EQ(PrintNvLogo(m_window.links(), kLogoDoubleHeight, true), 0);
    const QString failure = m_window.links().status();
    EXPECT_NE(failure, "Print Bitmap command  send successful");
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(ClearNvLogo(m_window.links()), 0);
    EXPECT_EQ(m_window.links().status(), "Clear failure!");
}

TEST_F(LogoActionsTest, DownloadSendsTheDefinitionInOneSend) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dot.bmp"));
    QImage image(9, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(8, 2, qRgb(0, 0, 0));
    ASSERT_TRUE(image.save(path, "BMP"));
    EXPECT_EQ(DownloadNvLogo(m_window.links(), path), LogoDownload::Sent);
    // 9 x 3: two bytes of columns, one of rows; the dot is the third row of column 8.
    EXPECT_TRUE(m_printer.waitForBytes(26, 5000));
    EXPECT_EQ(sends(1), std::vector<QString>{"1C 71 01 02 00 01 00 00 00 00 00 00 00 00 00 20 00 "
                                             "00 00 00 00 00 00 00 00 00"});
    EXPECT_EQ(m_window.links().status(), "Network send data successfully");

    EXPECT_EQ(DownloadNvLogo(m_window.links(), QString()), LogoDownload::NoPath);
    EXPECT_EQ(m_window.links().status(), "Please open the bitmap!");
    EXPECT_EQ(m_printer.connectionCount(), 1);
}

// A file that is no picture, or a bitmap cut short in its pixel data, is not downloaded: its
// empty definition would wipe the printer's logo. The status says the bitmap did not load.
TEST_F(LogoActionsTest, AnUnreadablePictureSendsNothingAndSaysSo) {
    QTemporaryDir dir;
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QString whole = dir.filePath(QStringLiteral("whole.bmp"));
    ASSERT_TRUE(image.save(whole, "BMP"));
    QFile wholeFile(whole);
    ASSERT_TRUE(wholeFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = wholeFile.readAll();
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {{"cut.bmp", bytes.left(bytes.size() / 2)}, {"notes.bmp", "not a picture"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        for (const bool chinese : {false, true}) {
            m_window.state().bChinese = chinese ? 1 : 0;
            EXPECT_EQ(DownloadNvLogo(m_window.links(), path), LogoDownload::Unreadable);
            EXPECT_EQ(m_window.links().status(), chinese ? "加载位图失败" : "Load Bitmap Fail!");
        }
    }
    EXPECT_EQ(m_printer.connectionCount(), 0);
    EXPECT_EQ(DownloadNvLogo(m_window.links(), whole), LogoDownload::Sent);
}

TEST(LogoInfo, SizeFigureAndLineInBothLanguages) {
    AppDirGuard state;
    EXPECT_EQ(LogoSizeFigure(100, 50), 700);
    EXPECT_EQ(LogoSizeFigure(384, 240), 11904);
    EXPECT_EQ(LogoSizeFigure(1, 1), 1);
    EXPECT_EQ(LogoInfoLine(QStringLiteral("/x/POS.bmp"), 100, 50, false),
              QString::fromUtf8("BMP: /x/POS.bmp  Width：100  Height：50  Size(bytes)：700"));
    EXPECT_EQ(LogoInfoLine(QStringLiteral("/x/POS.bmp"), 384, 240, true),
              QString::fromUtf8("位图: /x/POS.bmp   宽度：384   高度：240   大小(bytes)：11904"));
}

}  // namespace
