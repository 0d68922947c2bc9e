#pragma once

#include <QTemporaryDir>

#include "core/program_state.h"
#include "tests/support/qt_print.h"

// Gives a test its own application folder (g_strAppDir: Printer.ini, the samples) and puts the
// old one back afterwards. Everything else a test works with is in a ProgramState of its own.
class AppDirGuard {
public:
    AppDirGuard() : m_previous(g_strAppDir.get()) { g_strAppDir.set(m_dir.path()); }
    ~AppDirGuard() { g_strAppDir.set(m_previous); }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
