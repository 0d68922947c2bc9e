#pragma once

#include <QString>
#include <QStringList>
#include <atomic>

#include "core/status_sink.h"

// Where the command-line tool shows results: each status text is one line on standard output.
class CliConsole : public StatusSink {
public:
    void showStatusText(const QString& text) override;
};

// Writes a usage error to standard error.
void PrintUsageError(const QString& text);

// While one lives, what the calling thread would print (status lines and usage errors) is kept
// here instead: a batch runs each printer's command on a worker thread and prints one line per
// printer from what was kept.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    QStringList lines;
    QStringList usageErrors;

private:
    ConsoleCapture* m_outer;
};
