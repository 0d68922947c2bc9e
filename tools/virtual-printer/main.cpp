// tarnwick-virtual-printer: a software receipt printer on loopback addresses (see --help).

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <csignal>
#include <cstdio>
#include <memory>

#include "core/dotted_quad.h"
#include "tools/virtual-printer/model_profile.h"
#include "tools/virtual-printer/options.h"
#include "tools/virtual-printer/printer_server.h"
#include "tools/virtual-printer/printer_server_thread.h"
#include "tools/virtual-printer/render_command.h"
#include "tools/virtual-printer/virtual_printer_window.h"

namespace {

int g_stopFd = -1;

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_stopFd, &byte, 1);
}

// The poll loop on its own thread and the window on this one, until either ends: closing the
// window stops the loop; "quit" or a signal closes the window.
void RunWindow(PrinterServer& server, const std::vector<std::unique_ptr<VirtualPrinter>>& printers,
               int paperDots) {
    QStringList addresses;
    for (const auto& printer : printers) {
        addresses << printer->address();
    }
    VirtualPrinterWindow window(addresses, paperDots, server.controlPipe());
    server.setViewSink(
        [&window](std::vector<PrinterView> views) {
            QMetaObject::invokeMethod(
                &window,
                [&window, views = std::move(views)] {
                    for (const PrinterView& view : views) {
                        window.showView(view);
                    }
                },
                Qt::QueuedConnection);
        },
        std::chrono::milliseconds(100));
    PrinterServerThread thread(server, [] {
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    window.show();
    QApplication::exec();
    thread.stop();
}

}  // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (!arguments.isEmpty() && arguments.front() == QLatin1String("render")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");  // text is drawn with Qt's fonts, no screen
        QGuiApplication app(argc, argv);
        return RunRender(arguments.mid(1));
    }
    QString error;
    const auto options = ParseOptions(arguments, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.toUtf8().constData(),
                     UsageText().toUtf8().constData());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText().toUtf8().constData(), stdout);
        return 0;
    }
    if (options->window && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // Qt would abort with a plugin message that does not say what to do.
        std::fputs(
            "--window needs a display: start it from a desktop session or under a virtual\n"
            "one (xvfb-run), or leave --window out and change the status with lines on\n"
            "standard input.\n",
            stderr);
        return 2;
    }
    // Text is drawn with Qt's fonts, which need a (screenless) GUI application; the window
    // needs a widget application on the display.
    if (!options->window && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::unique_ptr<QGuiApplication> app;
    if (options->window) {
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QGuiApplication>(argc, argv);
    }

    const int paperDots = ProfileForModel(options->model)->paperDots;
    std::vector<std::unique_ptr<VirtualPrinter>> printers;
    for (const std::uint32_t address : options->addresses) {
        const QString text = DottedQuad(address);
        printers.push_back(
            std::make_unique<VirtualPrinter>(text, paperDots, QDir(options->outDir).filePath(text),
                                             options->keepBytes, options->startsInChinese));
    }
    PrinterServer server(printers);
    for (std::size_t i = 0; i < printers.size(); ++i) {
        if (!server.listen(i, options->addresses[i], options->printPort, false, &error) ||
            !server.listen(i, options->addresses[i], options->configPort, true, &error)) {
            std::fprintf(stderr, "%s\n", error.toUtf8().constData());
            return 1;
        }
        std::printf("listening %s print %u config %u\n",
                    printers[i]->address().toUtf8().constData(), options->printPort,
                    options->configPort);
    }
    if (options->serial) {
        const QString path = server.openSerial();
        if (path.isEmpty()) {
            std::fputs("cannot open a pseudo-terminal\n", stderr);
            return 1;
        }
        std::printf("serial %s\n", path.toUtf8().constData());
    }
    std::printf("ready\n");
    std::fflush(stdout);

    g_stopFd = server.stopFd();
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);
    // Started in the background from a terminal ("... &"), reading standard input would stop
    // the whole printer; ignored, the read fails instead and only the control lines are off.
    std::signal(SIGTTIN, SIG_IGN);
    server.setControlInput(STDIN_FILENO);
    if (options->window) {
        RunWindow(server, printers, paperDots);
    } else {
        server.run();
    }
    for (const auto& printer : printers) {
        printer->finish();
    }
    return 0;
}
