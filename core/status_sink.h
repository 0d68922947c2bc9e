#pragma once

#include <QString>

// Where the results of printer operations are shown: the main window's status line, the
// command-line tool's standard output, a recorder in tests. Every method may be called from any
// thread; an implementation that owns widgets posts to its own thread.
class StatusSink {
public:
    virtual ~StatusSink() = default;

    // Shows a status text (the window puts it into its status line, control 1105).
    virtual void showStatusText(const QString& text) = 0;

    // A printer operation is starting: the window shows the busy cursor until the pointer
    // next moves. Nothing elsewhere.
    virtual void showBusyCursor() {}
};
