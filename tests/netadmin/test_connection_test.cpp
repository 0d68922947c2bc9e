#include "netadmin/connection_test.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "core/program_state.h"
#include "link/link_manager.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/printer_peer.h"

namespace {

LinkSettings Settings(std::uint32_t printer, bool chinese) {
    LinkSettings settings;
    settings.portType = PORT_COM;  // the test works whatever link is chosen
    settings.netTimeout = {0, 200000};
    settings.printerAddress = printer;
    settings.chinese = chinese;
    return settings;
}

TEST(ConnectTest, ConnectsToThePrintPortAndClosesAgain) {
    AppDirGuard state;
    PrinterPeer printer({kPrintPort});
    LinkManager links([&] { return Settings(printer.hostAddress(), false); });
    EXPECT_TRUE(ConnectTest(links, printer.hostAddress()));
    EXPECT_EQ(links.status(), "Connection successful");
    EXPECT_TRUE(printer.waitForConnections(1, 5000));
    EXPECT_TRUE(printer.waitForOpenConnections(0, 5000));
}

TEST(ConnectTest, TellsAMissingPrinterInEitherLanguage) {
    AppDirGuard state;
    PrinterPeer printer({kPrintPort}, PrinterPeer::Start::Later);
    for (const bool chinese : {false, true}) {
        LinkManager links([&] { return Settings(printer.hostAddress(), chinese); });
        EXPECT_FALSE(ConnectTest(links, printer.hostAddress()));
        EXPECT_EQ(links.status(), chinese ? "连接失败" : "Connection fails");
    }
}

TEST(Ping, RunsPingInATerminalWithoutAShell) {
    EXPECT_EQ(PingCommands("192.168.123.100").front(),
              QStringList({"x-terminal-emulator", "-e", "ping", "192.168.123.100"}));

    // A stand-in terminal on PATH writes the arguments it was given.
    QTemporaryDir dir;
    const QString out = dir.filePath("args");
    QFile script(dir.filePath("xterm"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1.tmp' && /bin/mv '%1.tmp' '%1'\n")
            .arg(out)
            .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toUtf8());  // the other terminals are not found
    const bool started = StartPing(0xC0A87B64);
    qputenv("PATH", path);
    ASSERT_TRUE(started);
    for (int i = 0; i < 500 && !QFile::exists(out); ++i) {
        QThread::msleep(10);
    }
    QFile args(out);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), "-e|ping|192.168.123.100|");

    qputenv("PATH", QDir(dir.path()).filePath("none").toUtf8());
    EXPECT_FALSE(StartPing(0xC0A87B64));  // no terminal at all: no crash
    qputenv("PATH", path);
    EXPECT_EQ(PingUnavailableText(0xC0A87B64, false),
              "No terminal window could be opened for ping (tried: x-terminal-emulator, "
              "gnome-terminal, konsole, xfce4-terminal, xterm). Run it by hand in a terminal: ping "
              "192.168.123.100");
}

}  // namespace
