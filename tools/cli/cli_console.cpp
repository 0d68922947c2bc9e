#include "cli_console.h"

#include <cstdio>

namespace {

thread_local ConsoleCapture* t_capture = nullptr;

}  // namespace

ConsoleCapture::ConsoleCapture() : m_outer(t_capture) {
    t_capture = this;
}

ConsoleCapture::~ConsoleCapture() {
    t_capture = m_outer;
}

void CliConsole::showStatusText(const QString& text) {
    if (t_capture) {
        t_capture->lines << text;
        return;
    }
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void PrintUsageError(const QString& text) {
    if (t_capture) {
        t_capture->usageErrors << text;
        return;
    }
    std::fprintf(stderr, "tarnwick-cli: %s\n", text.toUtf8().constData());
}
