#pragma once

#include <QString>
#include <atomic>

#include "core/status_sink.h"

// Where the command-line tool shows results: each status text is one line on standard output.
class CliConsole : public StatusSink {
public:
    void showStatusText(const QString& text) override;
};

// Writes a usage error to standard error.
void PrintUsageError(const QString& text);
