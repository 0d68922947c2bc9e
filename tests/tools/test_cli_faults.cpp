// tarnwick-cli against hostile input: a huge settings file, a port name with line breaks, a
// file of hundreds of megabytes to send and a printer that goes away half-way through it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <thread>

#include "core/ini_file.h"
#include "tests/support/empty_settings_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/printer_peer.h"

extern char** environ;

namespace {

// The byte at each offset of a file that shows a lost, repeated or moved block: no period of a
// power of two, unlike a counter or the zeros of a sparse file.
std::uint8_t PatternByte(std::uint64_t offset) {
    return static_cast<std::uint8_t>((offset * 2654435761u) >> 11 ^ offset >> 20);
}

struct CliRun {
    int exitCode = -1;  // -1: ended by a signal
    QString out;
    QString err;
    long peakKiB = 0;  // the process's peak resident memory
};

class CliFaultTest : public testing::Test {
protected:
    // Runs the tool as a child of its own, so that its peak memory is its own (wait4).
    CliRun run(const QStringList& args) const {
        const QByteArray program =
            QFile::encodeName(QCoreApplication::applicationDirPath() + "/tarnwick-cli");
        const QByteArray outPath = QFile::encodeName(m_dir.filePath("out.txt"));
        const QByteArray errPath = QFile::encodeName(m_dir.filePath("err.txt"));
        QList<QByteArray> storage{program};
        for (const QString& arg : args) {
            storage << arg.toUtf8();
        }
        std::vector<char*> argv;
        for (QByteArray& a : storage) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = -1;
        const int spawned =
            posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        CliRun result;
        EXPECT_EQ(spawned, 0);
        if (spawned != 0) {
            return result;
        }
        int status = 0;
        rusage usage{};
        EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = QString::fromUtf8(ReadFileBytes(m_dir.filePath("out.txt")));
        result.err = QString::fromUtf8(ReadFileBytes(m_dir.filePath("err.txt")));
        result.peakKiB = usage.ru_maxrss;
        return result;
    }

    QString sparseFile(const QString& name, qint64 size) const {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size));
        return path;
    }

    // A file of PatternByte, a whole number of mebibytes long.
    QString patternFile(const QString& name, qint64 size) const {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (qint64 at = 0; at < size; at += block.size()) {
            for (qsizetype i = 0; i < block.size(); ++i) {
                block[i] = static_cast<char>(PatternByte(static_cast<std::uint64_t>(at + i)));
            }
            EXPECT_EQ(file.write(block), block.size());
        }
        return path;
    }

    QTemporaryDir m_dir;
};

// Hundreds of megabytes of settings: refused at once with a clear message on standard error,
// the command runs on the defaults, and the file is left as it was.
TEST_F(CliFaultTest, OversizedSettingsFileIsRefusedAndTheCommandRunsOnDefaults) {
    const QString ini = sparseFile("Printer.ini", qint64{300} * 1024 * 1024);
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write("[Printer Set]\nPort Select=0\n");  // would select the parallel port
    }
    PrinterPeer printer;
    const CliRun result = run({"--ini", ini, "--ip", printer.addressText(), "--lang", "en", "cut"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, QStringLiteral("tarnwick-cli: The settings file %1 is larger than 1 MiB "
                                         "and was not read. The program runs on its default "
                                         "settings and leaves the file unchanged.\n")
                              .arg(ini));
    EXPECT_EQ(result.out, QStringLiteral("Network send data successfully\n"));  // default port
    EXPECT_TRUE(printer.waitForBytes(7, 5000));
    EXPECT_EQ(QFileInfo(ini).size(), qint64{300} * 1024 * 1024);
    EXPECT_LT(result.peakKiB, 100 * 1024) << "the settings file was read into memory";
}

TEST_F(CliFaultTest, PortNameWithLineBreaksGivesOneStatusLine) {
    const CliRun result = run({"--ini", EmptySettingsFile(), "--port", "com", "--com",
                               QStringLiteral("/nonexistent/a\nb\x0B") + QChar(0x2028) + "c",
                               "--lang", "en", "send", "A"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QStringLiteral("/nonexistent/a b  c is invalid,Please re-select the "
                                         "serial port!\n"));
}

// 200 MB chosen for file data send: every byte goes out, from the mapping. The tool's peak
// resident memory is printed.
TEST_F(CliFaultTest, TwoHundredMegabyteFileIsSentWhole) {
    constexpr qint64 kSize = qint64{200} * 1000 * 1000;
    const QString path = sparseFile("big.bin", kSize);
    PrinterPeer printer;
    printer.setRecording(false);
    const CliRun result = run({"--ini", EmptySettingsFile(), "--port", "net", "--ip",
                               printer.addressText(), "--lang", "en", "send-file", path});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("Network send data successfully\n"));
    ASSERT_TRUE(printer.waitForBytes(static_cast<std::size_t>(kSize), 60000));
    EXPECT_EQ(printer.receivedCount(), static_cast<std::size_t>(kSize));
    std::cout << "[ figure   ] send-file of 200 MB: peak resident memory " << result.peakKiB
              << " KiB\n";
    RecordProperty("peak_kib", static_cast<int>(result.peakKiB));
}

// 256 MiB of that pattern sent with file data send: the printer checks every byte as it comes
// in, and the tool's memory stays far below the file's size, since the pages it has sent are
// dropped as it goes (they used to stay, about as much memory as the file).
TEST_F(CliFaultTest, QuarterGibibyteFileArrivesExactWithoutBeingHeldInMemory) {
    constexpr qint64 kSize = qint64{256} * 1024 * 1024;
    const QString path = patternFile("pattern.bin", kSize);
    std::atomic<std::uint64_t> checked{0};
    std::atomic<std::uint64_t> firstWrong{UINT64_MAX};
    PrinterPeer printer;
    printer.setRecording(false);
    printer.setResponder([&](const Bytes& bytes) {
        const std::uint64_t at = checked.load();
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != PatternByte(at + i) && firstWrong.load() == UINT64_MAX) {
                firstWrong = at + i;
            }
        }
        checked = at + bytes.size();
        return Bytes();
    });
    const CliRun result = run({"--ini", EmptySettingsFile(), "--port", "net", "--ip",
                               printer.addressText(), "--lang", "en", "send-file", path});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("Network send data successfully\n"));
    ASSERT_TRUE(printer.waitForBytes(static_cast<std::size_t>(kSize), 60000));
    EXPECT_EQ(printer.connectionCount(), 1);  // one send, no resend
    EXPECT_EQ(printer.receivedCount(), static_cast<std::size_t>(kSize));
    for (int wait = 0; wait < 500 && checked.load() < std::uint64_t{kSize}; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the last check running
    }
    EXPECT_EQ(checked.load(), std::uint64_t{kSize});
    EXPECT_EQ(firstWrong.load(), UINT64_MAX) << "first wrong byte at offset " << firstWrong;
    EXPECT_LT(result.peakKiB, 100 * 1024) << "the sent pages stayed in memory";
    RecordProperty("peak_kib", static_cast<int>(result.peakKiB));
}

// The printer closes the connection after 12 MiB of a 64 MiB file, when the pages of the first
// megabytes have already been dropped: the one resend starts again from the first byte, read
// from the file anew, and both connections carry the file's bytes in order.
TEST_F(CliFaultTest, ResendAfterABrokenConnectionSendsTheDroppedPagesAgain) {
    const QString path = patternFile("pattern.bin", qint64{64} * 1024 * 1024);
    PrinterPeer printer;
    printer.setCloseAfter(12 * 1024 * 1024);
    const CliRun result = run({"--ini", EmptySettingsFile(), "--port", "net", "--ip",
                               printer.addressText(), "--lang", "en", "send-file", path});
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    ASSERT_TRUE(printer.waitForConnections(2, 5000));
    ASSERT_TRUE(printer.waitForBytes(24 * 1024 * 1024, 5000));
    const std::vector<Bytes> connections = printer.receivedPerConnection();
    ASSERT_EQ(connections.size(), 2u);
    for (const Bytes& bytes : connections) {
        ASSERT_GE(bytes.size(), std::size_t{12} * 1024 * 1024);
        std::size_t wrong = 0;
        while (wrong < bytes.size() && bytes[wrong] == PatternByte(wrong)) {
            ++wrong;
        }
        EXPECT_EQ(wrong, bytes.size()) << "first wrong byte at offset " << wrong;
    }
}

// The printer closes the connection half-way through the same file: the tool ends with the
// failure's exit status and one status line, never a crash or a claimed success.
TEST_F(CliFaultTest, PrinterClosingHalfWayThroughALargeFileFails) {
    const QString path = sparseFile("big.bin", qint64{200} * 1000 * 1000);
    PrinterPeer printer;
    printer.setRecording(false);
    printer.setCloseAfter(1024 * 1024);
    const CliRun result = run({"--ini", EmptySettingsFile(), "--port", "net", "--ip",
                               printer.addressText(), "--lang", "en", "send-file", path});
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    EXPECT_EQ(result.out.count(u'\n'), 1) << result.out.toStdString();
    EXPECT_NE(result.out, QStringLiteral("Network send data successfully\n"));
    EXPECT_TRUE(printer.waitForConnections(2, 5000));  // the one reconnect and resend
}

// A busy printer that accepts the connection and closes it at once: every kind of send fails
// with the reason, after the one reconnect; never a success or the connection message.
TEST_F(CliFaultTest, PrinterClosingAtOnceIsReportedAsAReset) {
    const QString path = patternFile("small.bin", 20000);
    const QStringList commands[] = {{"send", "hello"}, {"cut"}, {"send-file", path}};
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        PrinterPeer printer;
        printer.setCloseOnAccept(true);
        const CliRun result = run(QStringList{"--ini", EmptySettingsFile(), "--port", "net", "--ip",
                                              printer.addressText(), "--lang", "en"} +
                                  command);
        EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
        EXPECT_EQ(result.out,
                  QStringLiteral("Network send data failed: the printer reset the connection\n"));
        EXPECT_EQ(printer.connectionCount(), 2);
    }
}

// A settings file named with --ini that cannot be one is a usage error naming it; the command
// does not run on the defaults, so nothing reaches the printer.
TEST_F(CliFaultTest, UnusableSettingsFileIsAUsageErrorNamingIt) {
    const QString missing = m_dir.filePath("missing.ini");
    const QString fifo = m_dir.filePath("fifo.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString loop = m_dir.filePath("loop.ini");
    ASSERT_TRUE(QFile::link(loop, loop));
    PrinterPeer printer;
    for (const QString& ini : {missing, m_dir.path(), fifo, QStringLiteral("/dev/zero"), loop}) {
        SCOPED_TRACE(ini.toStdString());
        const CliRun result = run(
            {"--ini", ini, "--port", "net", "--ip", printer.addressText(), "--lang", "en", "cut"});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(
            QStringLiteral("The settings file %1 does not exist or is not a readable regular file")
                .arg(ini)))
            << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
    EXPECT_EQ(printer.connectionCount(), 0);
}

// A settings file whose port type names no link: the status says so and how to choose one.
TEST_F(CliFaultTest, PortTypeOutsideTheFourLinksSaysHowToChooseOne) {
    const QString ini = m_dir.filePath("port.ini");
    WriteFileBytes(ini, QByteArray("[Printer Set]\r\nPort Select=7\r\n"));
    const CliRun result = run({"--ini", ini, "--lang", "en", "cut"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QStringLiteral("No port is chosen (port type 7 is not 0 to 3): choose a "
                                         "port in the main window or with --port "
                                         "lpt|com|usb|net.\n"));
}

}  // namespace
