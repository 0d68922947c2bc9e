#pragma once

// tarnwick-cli run as a process beside the test binary, on an empty settings file of its own.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "tests/support/empty_settings_file.h"

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline QString CliPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tarnwick-cli");
}

// Runs tarnwick-cli --ini EMPTY ARGS; with a prefix (a program and its arguments, such as
// setpriv or ip netns exec) the tool runs under it.
inline CliRun RunCli(const QStringList& args, const QStringList& prefix = {}) {
    QProcess process;
    const QStringList all = QStringList{"--ini", EmptySettingsFile()} + args;
    if (prefix.isEmpty()) {
        process.start(CliPath(), all);
    } else {
        process.start(prefix.first(), prefix.mid(1) + QStringList{CliPath()} + all);
    }
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
