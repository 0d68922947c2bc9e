#include "cli_ports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "link/port_names.h"
#include "link/usb_printer.h"

namespace {

void PrintGroup(const char* title, const QStringList& items) {
    std::printf("%s:\n", title);
    if (items.isEmpty()) {
        std::printf("  (none)\n");
    }
    for (const QString& item : items) {
        std::printf("  %s\n", item.toUtf8().constData());
    }
}

QStringList WithDevicePaths(const QStringList& comPorts) {
    QStringList lines;
    for (const QString& port : comPorts) {
        lines << QStringLiteral("%1 (%2)").arg(port, SerialDevicePath(port));
    }
    return lines;
}

}  // namespace

void PrintPresentPorts(bool json) {
    const QStringList comPorts = PresentComPorts();
    const QStringList serialDevices = PresentSerialDevices();
    const QStringList parallel = PresentParallelDevices();
    const QStringList usb = KnownUsbPrinterPaths();
    if (!json) {
        PrintGroup("Serial", WithDevicePaths(comPorts) + serialDevices);
        PrintGroup("Parallel", parallel);
        PrintGroup("USB printers", usb);
        std::fflush(stdout);
        return;
    }
    // The serial devices that have no COM name go by their path, as --com takes them.
    QJsonArray serial;
    for (const QString& port : comPorts) {
        serial.append(QJsonObject{{"name", port}, {"device", SerialDevicePath(port)}});
    }
    for (const QString& device : serialDevices) {
        serial.append(QJsonObject{{"name", device}, {"device", device}});
    }
    const QJsonObject object{{"command", "ports"},
                             {"serial", serial},
                             {"parallel", QJsonArray::fromStringList(parallel)},
                             {"usb", QJsonArray::fromStringList(usb)}};
    std::printf("%s\n", QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}
