#include "app/main/start_checks.h"

#include <cstdio>

namespace {

constexpr char kHowToStart[] =
    "tarnwick: no display to show the window on.\n"
    "Start it from a desktop session (X11 or Wayland), or without a screen under a virtual\n"
    "one: xvfb-run tarnwick\n"
    "For scripts and remote use, tarnwick-cli does every printer action without a window.\n";

QtMessageHandler g_previous = nullptr;

void HintOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        std::fputs(kHowToStart, stderr);
        std::fflush(stderr);
    }
    if (g_previous) {
        g_previous(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

}  // namespace

QString DisplayProblem(const QStringList& arguments) {
    if (arguments.contains(QStringLiteral("-platform")) ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return {};
    }
    return QString::fromUtf8(kHowToStart);
}

void InstallStartFailureHint() {
    g_previous = qInstallMessageHandler(HintOnFatal);
}
