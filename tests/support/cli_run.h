#pragma once

// tarnwick-cli as the tests run it: the program beside the test binary, and what a run gave.

#include <QCoreApplication>
#include <QString>

struct CliRun {
    int exitCode = -1;
    QString out;
};

inline QString CliPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tarnwick-cli");
}
