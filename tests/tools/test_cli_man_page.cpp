// The manual page of tarnwick-cli: clean for groff and man, and naming every command the tool
// knows, so a new command cannot ship undocumented.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "tests/support/cli_run.h"

namespace {

const QString kManPage = QStringLiteral(TARNWICK_MAN_PAGE);

// Standard error of a formatter run over the page; its output is thrown away.
QString Warnings(const QString& program, const QStringList& args) {
    QProcess process;
    process.setProcessEnvironment([] {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MANWIDTH", "80");
        env.insert("LC_ALL", "C.UTF-8");
        return env;
    }());
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardError());
}

TEST(CliManPage, FormatsWithoutWarnings) {
    if (QStandardPaths::findExecutable("groff").isEmpty() ||
        QStandardPaths::findExecutable("man").isEmpty()) {
        GTEST_SKIP() << "groff or man missing";
    }
    EXPECT_EQ(Warnings("groff", {"-man", "-ww", "-z", kManPage}), "");
    EXPECT_EQ(Warnings("man", {"--warnings", "-l", kManPage}), "");
}

TEST(CliManPage, NamesEveryCommandOfTheHelp) {
    QFile file(kManPage);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll()).replace("\\-", "-");
    const CliRun help = RunCli({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    const QString commands = help.out.section("\nCommands:\n", 1).section("\n\n", 0, 0);
    int count = 0;
    for (const QString& line : commands.split('\n', Qt::SkipEmptyParts)) {
        const QString name = line.trimmed().section(' ', 0, 0);
        ++count;
        // As a command of its own: set in bold, at the start of an item or after a comma.
        const QRegularExpression item(QStringLiteral(R"((^\.B[IR]? |, \"? ?|\\fP)%1(?=[\s"]|$))")
                                          .arg(QRegularExpression::escape(name)),
                                      QRegularExpression::MultilineOption);
        EXPECT_TRUE(item.match(page).hasMatch()) << name.toStdString();
    }
    EXPECT_GT(count, 40);
    EXPECT_TRUE(page.contains(".SH JSON OUTPUT"));
    EXPECT_TRUE(page.contains(".SH EXIT STATUS"));
}

}  // namespace
