// Many printers at once, end to end: tarnwick-cli's discovery and batch commands against one
// tarnwick-virtual-printer process listening on sixty addresses.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "config/code_page_commands.h"
#include "config/dip_byte.h"
#include "graphics/nv_image.h"
#include "tests/support/empty_settings_file.h"
#include "tests/support/hex_text.h"

namespace {

// Each test on a loopback network of its own (127.77.N.0/24), so neither the other tests' peers
// nor the other test of this file, running beside it, stand in the way.
constexpr int kFirst = 2;
constexpr int kRunning = 60;    // .2 .. .61
constexpr int kAddressed = 64;  // .2 .. .65: the last four have no printer

QString BinPath(const char* name) {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

// The network of the running test: the discovery test's 0, the batch test's 1.
int TestNetwork() {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    return name.rfind("Batch", 0) == 0 ? 1 : 0;
}

QString Address(int n) {
    return QStringLiteral("127.77.%1.%2").arg(TestNetwork()).arg(n);
}

class ManyVirtualPrinters : public testing::Test {
protected:
    void SetUp() override {
        m_printers.start(
            BinPath("tarnwick-virtual-printer"),
            {"--listen", QStringLiteral("%1-%2").arg(Address(kFirst)).arg(1 + kRunning), "--out",
             m_out.path()});
        QByteArray output;
        for (int i = 0; i < 300 && !output.contains("ready\n"); ++i) {
            m_printers.waitForReadyRead(100);
            output += m_printers.readAllStandardOutput();
        }
        ASSERT_TRUE(output.contains("ready\n")) << output.toStdString();
    }
    void TearDown() override {
        m_printers.write("quit\n");
        EXPECT_TRUE(m_printers.waitForFinished(20000));
    }

    struct Run {
        int exitCode = -1;
        QString out;
    };
    Run cli(const QStringList& args) {
        QProcess process;
        process.start(BinPath("tarnwick-cli"),
                      QStringList{"--ini", EmptySettingsFile(), "--lang", "en"} + args);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
    }

    // The raw bytes of every settings command the printer at n logged.
    QStringList loggedRaw(int n) const {
        QFile file(QDir(m_out.path()).filePath(Address(n) + QStringLiteral("/events.jsonl")));
        QStringList raw;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                const QJsonObject event = QJsonDocument::fromJson(line).object();
                if (event.value("port").toInt() == 9100 &&
                    !event.value("raw").toString().isEmpty()) {
                    raw << event.value("raw").toString();
                }
            }
        }
        return raw;
    }

    // Waits until every running printer has logged the bytes.
    bool everyPrinterLogged(const QString& bytes) const {
        for (int i = 0; i < 100; ++i) {
            int have = 0;
            for (int n = 2; n < 2 + kRunning; ++n) {
                have += loggedRaw(n).contains(bytes) ? 1 : 0;
            }
            if (have == kRunning) {
                return true;
            }
            QThread::msleep(100);
        }
        return false;
    }

    QTemporaryDir m_out;
    QProcess m_printers;
};

TEST_F(ManyVirtualPrinters, DiscoveryListsExactlyThePrintersWithTheirStatus) {
    const Run run = cli({"discover", "--subnet", Address(0) + "/24", "--timeout", "500", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();
    QStringList found;
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts)) {
        const QJsonObject printer = QJsonDocument::fromJson(line.toUtf8()).object();
        if (printer.contains("address")) {
            found << printer.value("address").toString();
            EXPECT_FALSE(printer.value("status").isNull()) << line.toStdString();
        }
    }
    found.sort();
    QStringList expected;
    for (int n = 2; n < 2 + kRunning; ++n) {
        expected << Address(n);
    }
    expected.sort();
    EXPECT_EQ(found, expected);
}

// Each printer gets the bytes a single run sends; the four addresses without a printer are
// reported as failed and make the exit status 1.
TEST_F(ManyVirtualPrinters, BatchCommandsReachEachPrinterWithTheSingleRunsBytes) {
    struct Case {
        QStringList command;
        Bytes bytes;
    };
    // The printer logs the first 16 bytes of an NV image definition.
    const QString logo = BinPath("Logo_Sample/POS.bmp");
    Bytes logoHead = NvBitImageCommand(DecodeLogoFile(logo));
    ASSERT_GT(logoHead.size(), 16u);
    logoHead.resize(16);
    const Case cases[] = {
        {{"codepage", "-1"}, SetCodePageCommand(-1)},
        {{"dip", "p80", "E5"}, DipCommand(0xE5)},
        {{"logo-download", logo}, logoHead},
    };
    const QString range = QStringLiteral("%1-%2").arg(Address(kFirst)).arg(1 + kAddressed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.join(' ').toStdString());
        const Run run =
            cli(QStringList{"--port", "net", "--ip-range", range, "--jobs", "64"} + c.command);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.contains(QStringLiteral("%1 printers: %2 succeeded, %3 failed")
                                         .arg(kAddressed)
                                         .arg(kRunning)
                                         .arg(kAddressed - kRunning)))
            << run.out.toStdString();
        for (int n = 2 + kRunning; n < 2 + kAddressed; ++n) {
            EXPECT_TRUE(run.out.contains(Address(n) + " failed")) << Address(n).toStdString();
        }
        EXPECT_TRUE(everyPrinterLogged(HexText(c.bytes)));
    }
}

}  // namespace
