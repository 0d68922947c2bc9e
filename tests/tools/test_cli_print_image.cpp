// tarnwick-cli print-image run as a process against a loopback printer: the exact raster a
// picture becomes, and the usage errors and unreadable pictures that send nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "tests/support/empty_settings_file.h"
#include "tests/support/hex_text.h"
#include "tests/support/printer_peer.h"

namespace {

class CliPrintImageTest : public testing::Test {
protected:
    int run(const QStringList& args, QString* err = nullptr) {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tarnwick-cli"),
                      QStringList{"--ini", EmptySettingsFile(), "--port", "net", "--ip",
                                  m_printer.addressText(), "--lang", "en", "print-image"} +
                          args);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        if (err) {
            *err = QString::fromUtf8(process.readAllStandardError());
        }
        return process.exitCode();
    }

    QString picture(const char* name, int width, int height, QColor colour) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return path;
    }

    QTemporaryDir m_dir;
    PrinterPeer m_printer;
};

TEST_F(CliPrintImageTest, APictureBecomesItsRasterBands) {
    const QString black = picture("black.png", 10, 3, Qt::black);
    struct Case {
        QStringList args;
        QString hex;
    };
    const Case cases[] = {
        {{black}, "1B 40 1D 76 30 00 02 00 03 00 FF C0 FF C0 FF C0 1D 56 42 00"},
        {{black, "--no-cut", "--dither", "atkinson"},
         "1B 40 1D 76 30 00 02 00 03 00 FF C0 FF C0 FF C0"},
        // Scaled to 5 dots wide, its height in proportion.
        {{black, "--width", "5"}, "1B 40 1D 76 30 00 01 00 01 00 F8 1D 56 42 00"},
        // A transparent picture lies on white paper: nothing to print.
        {{picture("clear.png", 8, 2, Qt::transparent)}, "1B 40 1D 56 42 00"},
    };
    for (const Case& c : cases) {
        QString err;
        EXPECT_EQ(run(c.args, &err), 0) << err.toStdString();
        ASSERT_TRUE(m_printer.waitForBytes(std::size_t(c.hex.size() + 1) / 3, 5000));
        QThread::msleep(100);
        EXPECT_EQ(HexText(m_printer.received()), c.hex) << c.args.join(' ').toStdString();
        m_printer.clearReceived();
    }
}

TEST_F(CliPrintImageTest, BadArgumentsOrPicturesSendNothing) {
    const QString black = picture("black.png", 4, 4, Qt::black);
    const QString text = m_dir.filePath("notes.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    struct Case {
        QStringList args;
        int exit;
        const char* error;
    };
    const Case cases[] = {
        {{black, "--dither", "ordered"}, 2, "is not threshold, floyd-steinberg or atkinson"},
        {{black, "--width", "0"}, 2, "is not a number of dots"},
        {{black, "--width", "5000"}, 2, "is not a number of dots"},
        {{}, 2, "expected 1 argument"},
        {{m_dir.filePath("missing.png")}, 2, ""},
        {{text}, 1, ""},
    };
    for (const Case& c : cases) {
        QString err;
        EXPECT_EQ(run(c.args, &err), c.exit) << c.args.join(' ').toStdString();
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.error))) << err.toStdString();
    }
    QThread::msleep(200);
    EXPECT_EQ(m_printer.receivedCount(), 0u);
}

}  // namespace
