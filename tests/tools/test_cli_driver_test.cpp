// tarnwick-cli driver-test run as a process against a throw-away print service (skipped, with
// the reason, where it cannot run); the tool finds the service through CUPS_SERVER.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/cli_run.h"
#include "tests/support/cups_server.h"
#include "tests/support/empty_settings_file.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"

namespace {

const QString kLongQueue =
    QStringLiteral("Front-Counter-Receipt-Printer-80mm-Thermal-Second-Floor");

class CliDriverTest : public testing::Test {
protected:
    void SetUp() override {
        QString whyNot;
        cupsd = ThrowAwayCupsd::shared(&whyNot);
        if (!cupsd) {
            GTEST_SKIP() << whyNot.toStdString();
        }
    }

    void queues(const QStringList& names) {
        QString error;
        ASSERT_TRUE(cupsd->setQueues(names, names.value(0), &error)) << error.toStdString();
    }

    CliRun run(const QStringList& args) { return RunCli(args); }

    ThrowAwayCupsd* cupsd = nullptr;
    QTemporaryDir m_dir;
};

const QStringList kPrintedLines{
    QString::fromUtf8("恭喜！"), QString::fromUtf8("如果正确打印该信息，"),
    QString::fromUtf8("则说明打印机的驱动已经正确安装!"), QString::fromUtf8("驱动测试完成!")};

TEST_F(CliDriverTest, PrintsOnTheDefaultOrTheNamedPrinter) {
    struct Case {
        QStringList args;
        QString queue;
    };
    for (const Case& c : {Case{{"driver-test"}, "POS-80"},
                          Case{{"driver-test", "--printer", kLongQueue}, kLongQueue}}) {
        queues({"POS-80", kLongQueue});
        const CliRun result = run(c.args);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, c.queue + u'\n');
        const auto jobs = cupsd->waitForJobs(1);
        ASSERT_EQ(jobs.size(), 1) << c.queue.toStdString();
        EXPECT_EQ(jobs[0].queue, c.queue);
        EXPECT_EQ(jobs[0].title, "Driver Test");
        EXPECT_EQ(PdfPageLines(jobs[0].document), QList<QStringList>{kPrintedLines});
    }
}

TEST_F(CliDriverTest, WithoutAnyPrinterItSaysSoAndExitsOne) {
    queues({});
    const CliRun result = run({"driver-test"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "printer not set...\n");
    EXPECT_TRUE(cupsd->serviceJobs().isEmpty());
}

TEST_F(CliDriverTest, AnUnknownPrinterIsAUsageError) {
    queues({"POS-80"});
    const CliRun result = run({"driver-test", "--printer", "No-Such-Queue"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("No-Such-Queue")) << result.err.toStdString();
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(cupsd->serviceJobs().isEmpty());
}

// A queue that refuses jobs: the print service did not take it, and the tool says why.
TEST_F(CliDriverTest, ARefusedJobExitsOne) {
    queues({"POS-80"});
    QString output;
    ASSERT_EQ(RunCupsTool(QStringLiteral("cupsreject"), {QStringLiteral("POS-80")}, &output), 0)
        << output.toStdString();
    const CliRun result = run({"driver-test"});
    EXPECT_EQ(result.exitCode, 1);
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << result.out.toStdString();
    EXPECT_EQ(lines[0], "POS-80");
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_TRUE(cupsd->waitForJobs(0).isEmpty());
}

}  // namespace
