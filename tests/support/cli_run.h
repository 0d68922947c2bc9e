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

// Runs tarnwick-cli with exactly these arguments; with a prefix (a program and its arguments,
// such as setpriv or ip netns exec) the tool runs under it.
inline CliRun RunCliExactly(const QStringList& args, const QStringList& prefix = {}) {
    QProcess process;
    if (prefix.isEmpty()) {
        process.start(CliPath(), args);
    } else {
        process.start(prefix.first(), prefix.mid(1) + QStringList{CliPath()} + args);
    }
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Runs tarnwick-cli --ini EMPTY ARGS (see RunCliExactly for the prefix).
inline CliRun RunCli(const QStringList& args, const QStringList& prefix = {}) {
    return RunCliExactly(QStringList{"--ini", EmptySettingsFile()} + args, prefix);
}
