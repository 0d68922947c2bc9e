// tarnwick-virtual-printer: a software receipt printer on loopback addresses (see --help).

#include <unistd.h>

#include <QDir>
#include <QGuiApplication>
#include <csignal>
#include <cstdio>

#include "core/dotted_quad.h"
#include "tools/virtual-printer/options.h"
#include "tools/virtual-printer/printer_server.h"

namespace {

int g_stopFd = -1;

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_stopFd, &byte, 1);
}

}  // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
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
    if (options->window) {
        std::fputs("--window is not available in this build\n", stderr);
        return 2;
    }
    // Text is drawn with Qt's fonts, which need a (screenless) GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);

    const int paperDots = options->model == 58 ? 384 : 576;
    std::vector<std::unique_ptr<VirtualPrinter>> printers;
    for (const std::uint32_t address : options->addresses) {
        const QString text = DottedQuad(address);
        printers.push_back(std::make_unique<VirtualPrinter>(text, paperDots,
                                                            QDir(options->outDir).filePath(text)));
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
    server.setControlInput(STDIN_FILENO);
    server.run();
    for (const auto& printer : printers) {
        printer->finish();
    }
    return 0;
}
