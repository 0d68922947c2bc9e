// File data send on each link that writes from the file's mapping: the pages already written
// are handed back on the way, and the bytes still arrive whole and in order.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>

#include "config/file_send.h"
#include "core/program_state.h"
#include "link/net_socket.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/fifo_printer.h"
#include "tests/support/printer_peer.h"
#include "tests/support/pty_pair.h"

namespace {

using namespace std::chrono_literals;

// 5 MiB that show a lost, repeated or moved block (no period of a power of two): one
// step of dropped pages and the last, partial one. (The parallel printer, a pipe of one page,
// takes about a megabyte a second.)
QByteArray PatternBytes() {
    QByteArray bytes(5 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto offset = static_cast<std::uint64_t>(i);
        bytes[i] = static_cast<char>((offset * 2654435761u) >> 11 ^ offset >> 20);
    }
    return bytes;
}

// One link: sets the program's port to a printer of its own and tells what that printer got.
struct LinkCase {
    const char* name;
    std::function<std::function<QByteArray(qsizetype)>(const QTemporaryDir&, FakeMainWindow&)>
        start;
};

TEST(FileSendLinkTest, LargeFileArrivesWholeOnEveryLink) {
    AppDirGuard state;
    NetStartup();
    QTemporaryDir dir;
    const QByteArray pattern = PatternBytes();
    const QString path = dir.filePath("pattern.bin");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(pattern), pattern.size());
    }
    const LinkCase cases[] = {
        {"TCP",
         [](const QTemporaryDir&, FakeMainWindow& window) {
             auto printer = std::make_shared<PrinterPeer>();
             window.state().nPortType = PORT_NET;
             window.setPrinterAddress(printer->hostAddress());
             return [printer](qsizetype count) {
                 printer->waitForBytes(static_cast<std::size_t>(count), 20000);
                 const Bytes bytes = printer->received();
                 return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<qsizetype>(bytes.size()));
             };
         }},
        {"serial",
         [](const QTemporaryDir&, FakeMainWindow& window) {
             auto pty = std::make_shared<PtyPair>();
             pty->startReading();
             window.state().nPortType = PORT_COM;
             window.state().strComName.set(pty->slavePath());
             return [pty](qsizetype count) { return pty->waitForBytes(count, 20s); };
         }},
        {"parallel",
         [](const QTemporaryDir& dir, FakeMainWindow& window) {
             auto fifo = std::make_shared<FifoPrinter>(dir.filePath("lp0"));
             fifo->startReading();
             window.state().nPortType = PORT_LPT;
             window.state().strLptName.set(fifo->path());
             return [fifo](qsizetype count) { return fifo->waitForBytes(count, 20s); };
         }},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMainWindow window;
        const auto received = c.start(dir, window);
        QString error;
        EXPECT_EQ(SendFileData(window.links(), path, &error), std::optional<int>(1))
            << error.toStdString() << " " << window.links().status().toStdString();
        const QByteArray got = received(pattern.size());
        ASSERT_EQ(got.size(), pattern.size());
        EXPECT_TRUE(got == pattern) << "the bytes arrived changed or out of order";
        window.links().CloseAllLinks();
    }
}

}  // namespace
