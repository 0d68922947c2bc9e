// tarnwick-cli against many network printers at once, run as a process against real peers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "core/program_state.h"
#include "tests/support/cli_run.h"
#include "tests/support/empty_settings_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/hex_text.h"
#include "tests/support/printer_peer.h"

using namespace std::chrono_literals;

namespace {

using Peers = std::vector<std::unique_ptr<PrinterPeer>>;

Peers MakePeers(int count, std::vector<std::uint16_t> ports = {kPrintPort}) {
    Peers peers;
    for (int i = 0; i < count; ++i) {
        peers.push_back(std::make_unique<PrinterPeer>(ports));
    }
    return peers;
}

// Every run reads an empty settings file of its own and speaks English over the network link.
class CliBatchTest : public testing::Test {
protected:
    QStringList base() const {
        return {"--ini", EmptySettingsFile(), "--lang", "en", "--port", "net"};
    }
    CliRun run(const QStringList& args) const {
        QProcess process;
        start(process, args);
        return finish(process);
    }
    void start(QProcess& process, const QStringList& args) const {
        process.start(CliPath(), base() + args);
        process.closeWriteChannel();
    }
    static CliRun finish(QProcess& process) {
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // A list file naming the peers, with a comment, a blank line and a trailing comment.
    QString listFile(const Peers& peers, std::size_t from, std::size_t to) const {
        QByteArray text = "# printers of the second floor\n\n";
        for (std::size_t i = from; i < to; ++i) {
            text += peers[i]->addressText().toUtf8() + "   # till " + QByteArray::number(i) + "\n";
        }
        const QString path = m_dir.filePath(QStringLiteral("printers.txt"));
        WriteFileBytes(path, text);
        return path;
    }
    QTemporaryDir m_dir;
};

// One printer's run, as a reference: its bytes per connection and its output.
struct Reference {
    std::vector<Bytes> connections;
    QString out;
};

Reference SingleRun(const std::function<CliRun(QStringList)>& run, const QStringList& command) {
    PrinterPeer printer;
    const CliRun r = run(QStringList{"--ip", printer.addressText()} + command);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    std::this_thread::sleep_for(100ms);  // the last bytes reach the peer's records
    return {printer.receivedPerConnection(), r.out};
}

// The batch line for a printer whose single run printed `out`.
QString OkLine(const PrinterPeer& printer, const QString& out) {
    QStringList lines = out.split('\n');
    lines.removeAll(QString());
    return printer.addressText() + " ok" + (lines.isEmpty() ? "" : ": " + lines.join("; "));
}

TEST_F(CliBatchTest, EveryPrinterGetsExactlyTheBytesOfASingleRun) {
    const auto runner = [this](QStringList args) { return run(args); };
    const QStringList commands[] = {
        {"codepage", "-1"},
        {"dip", "p80", "E5"},
        {"send", "--hex", "1B 40 48 65 6C 6C 6F 0A", "--repeat", "2"},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const Reference reference = SingleRun(runner, command);
        ASSERT_FALSE(reference.connections.empty());

        Peers peers = MakePeers(24);
        // Addresses by --ip and by a list file; one printer named twice gets its bytes once.
        QStringList args{"--jobs",    "5",
                         "--ip",      peers[0]->addressText(),
                         "--ip",      peers[1]->addressText(),
                         "--ip-list", listFile(peers, 1, peers.size())};
        const CliRun r = run(args + command);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();

        QString expected;
        for (const auto& peer : peers) {
            expected += OkLine(*peer, reference.out) + "\n";
        }
        expected += "24 printers: 24 succeeded, 0 failed\n";
        EXPECT_EQ(r.out, expected);
        std::this_thread::sleep_for(100ms);
        for (const auto& peer : peers) {
            EXPECT_EQ(peer->receivedPerConnection(), reference.connections)
                << peer->addressText().toStdString() << " got "
                << HexText(peer->received()).toStdString();
        }
    }
}

TEST_F(CliBatchTest, AnUnreachablePrinterFailsAloneAndTheExitStatusSaysSo) {
    Peers peers = MakePeers(6);
    PrinterPeer absent({kPrintPort}, PrinterPeer::Start::Later);  // refuses connections
    const CliRun r =
        run({"--timeout", "1", "--ip", peers[0]->addressText(), "--ip", absent.addressText(),
             "--ip-list", listFile(peers, 1, peers.size()), "cut"});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8) << r.out.toStdString();
    EXPECT_EQ(lines[0], peers[0]->addressText() + " ok: Network send data successfully");
    EXPECT_TRUE(lines[1].startsWith(absent.addressText() + " failed: Network connect"))
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], peers[1]->addressText() + " ok: Network send data successfully");
    EXPECT_EQ(lines[7], "7 printers: 6 succeeded, 1 failed");
    for (const auto& peer : peers) {
        ASSERT_TRUE(peer->waitForBytes(7, 5000));
        EXPECT_EQ(HexText(peer->received()), "1D 56 42 00 0A 0A 00");
    }
}

// Each printer's status comes from its own configuration port.
TEST_F(CliBatchTest, StatusAsksEachPrinterItsOwn) {
    Peers peers = MakePeers(3, {kConfigPort});
    peers[1]->setResponder([](const Bytes&) { return Bytes{0x14, 0x00, 0x0C, 0x00}; });
    peers[2]->setResponder([](const Bytes&) { return Bytes{0x12, 0x00, 0x00, 0x00}; });
    QStringList args;
    for (const auto& peer : peers) {
        args << "--ip" << peer->addressText();
    }
    const CliRun r = run(args + QStringList{"status"});
    EXPECT_EQ(r.exitCode, 1);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(peers[0]->addressText() +
                                    " failed: 0x00000000; AutoRestorableEor black;"));
    EXPECT_TRUE(lines[1].startsWith(peers[1]->addressText() + " ok: 0x14000c00;"));
    EXPECT_TRUE(lines[1].endsWith("; NoPaper red; Online green; real-time no answer"));
    EXPECT_TRUE(lines[2].startsWith(peers[2]->addressText() + " ok: 0x12000000;"));
    EXPECT_EQ(lines[3], "3 printers: 2 succeeded, 1 failed");
}

// With --jobs 2 and printers that do not read yet, two connections are open, not six.
TEST_F(CliBatchTest, JobsBoundsThePrintersServedAtOnce) {
    Peers peers = MakePeers(6);
    QByteArray data(4 * 1024 * 1024, '\x5A');  // more than the socket buffers hold
    const QString file = m_dir.filePath("big.bin");
    WriteFileBytes(file, data);
    QStringList args{"--jobs", "2"};
    for (const auto& peer : peers) {
        peer->setReadPaused(true);
        peer->setRecording(false);
        args << "--ip" << peer->addressText();
    }
    QProcess process;
    start(process, args + QStringList{"send-file", file});
    const auto openNow = [&] {
        int open = 0;
        for (const auto& peer : peers) {
            open += peer->openConnectionCount();
        }
        return open;
    };
    ASSERT_TRUE(peers[0]->waitForOpenConnections(1, 10000));
    ASSERT_TRUE(peers[1]->waitForOpenConnections(1, 10000));
    int most = 0;
    for (int i = 0; i < 20; ++i) {
        most = std::max(most, openNow());
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(most, 2);
    for (const auto& peer : peers) {
        peer->setReadPaused(false);
    }
    const CliRun r = finish(process);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith("6 printers: 6 succeeded, 0 failed\n"));
    for (const auto& peer : peers) {
        EXPECT_TRUE(peer->waitForBytes(static_cast<std::size_t>(data.size()), 10000));
        EXPECT_EQ(peer->receivedCount(), static_cast<std::size_t>(data.size()));
    }
}

TEST_F(CliBatchTest, RefusalsAreUsageErrorsAndSendNothing) {
    PrinterPeer a({kPrintPort, kConfigPort});
    PrinterPeer b({kPrintPort, kConfigPort});
    const QStringList two{"--ip", a.addressText(), "--ip", b.addressText()};
    struct Case {
        QStringList args;
        QString error;
    };
    const Case cases[] = {
        {two + QStringList{"set-ip", "192.168.1.50"}, "set-ip gives a printer a new address"},
        {two + QStringList{"net-ip", "192.168.1.50"}, "net-ip gives a printer a new address"},
        {two + QStringList{"net-all", "192.168.1.50", "255.255.255.0", "192.168.1.1"},
         "net-all gives a printer a new address"},
        {two + QStringList{"net-everything", "192.168.1.50", "255.255.255.0", "192.168.1.1", "shop",
                           "secret", "0"},
         "net-everything gives a printer a new address"},
        {QStringList{"--ip-range", a.addressText() + "-" + QString::number(a.hostAddress() & 0xFF),
                     "--ip", b.addressText(), "set-ip", "192.168.1.50"},
         "would give all 2 printers the same one"},
        {two + QStringList{"--port", "com", "cut"}, "several printers need the network link"},
        {two + QStringList{"--monitor-ip", "127.0.0.1", "status"}, "--monitor-ip"},
        {two + QStringList{"status", "--watch"}, "does not run against several printers"},
        {two + QStringList{"ports"}, "does not run against several printers"},
        {two + QStringList{"codepage", "x"}, "codepage: \"x\" is not an integer"},
        {QStringList{"--ip-range", "127.0.0.9-3", "cut"}, "--ip-range: \"127.0.0.9-3\""},
        {QStringList{"--ip-range", "127.0.0.9", "cut"}, "is not a range"},
        {QStringList{"--ip-list", m_dir.filePath("missing.txt"), "cut"}, "--ip-list"},
        {QStringList{"--ip-list", listFile({}, 0, 0), "cut"}, "no printer address given"},
        {two + QStringList{"--jobs", "0", "cut"}, "--jobs"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();  // told once, not per printer
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // A list with a line that is no address names it.
    const QString bad = m_dir.filePath("bad.txt");
    WriteFileBytes(bad, "127.0.0.2\n127.0.0.300\n");
    const CliRun r = run({"--ip-list", bad, "cut"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("line 2: \"127.0.0.300\"")) << r.err.toStdString();

    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(a.connectionCount(kPrintPort) + a.connectionCount(kConfigPort), 0);
    EXPECT_EQ(b.connectionCount(kPrintPort) + b.connectionCount(kConfigPort), 0);
}

TEST_F(CliBatchTest, HelpDescribesBatchesAndDiscovery) {
    const CliRun general = run({"--help"});
    EXPECT_EQ(general.exitCode, 0);
    for (const char* word : {"--ip-list FILE", "--ip-range A.B.C.D-E", "--jobs N", "discover",
                             "N printers: S succeeded"}) {
        EXPECT_TRUE(general.out.contains(QLatin1String(word))) << word;
    }
    const CliRun discover = run({"discover", "--help"});
    EXPECT_EQ(discover.exitCode, 0);
    for (const char* word : {"--subnet", "milliseconds", "\"realtime\"", "--ini PATH"}) {
        EXPECT_TRUE(discover.out.contains(QLatin1String(word))) << word;
    }
}

// Time for a batch to 64 printers against the time for one, with every printer served at once.
// A measurement, printed; the bound only catches a batch that runs one printer after another.
TEST_F(CliBatchTest, SixtyFourPrintersTakeAboutTheTimeOfOne) {
    QByteArray logo(576 / 8 * 400 + 8, '\x33');  // the size of a 576 x 400 raster logo
    const QString file = m_dir.filePath("logo.bin");
    WriteFileBytes(file, logo);
    Peers peers = MakePeers(64);
    QElapsedTimer timer;
    timer.start();
    CliRun r = run({"--ip", peers[0]->addressText(), "send-file", file});
    const qint64 one = timer.elapsed();
    ASSERT_EQ(r.exitCode, 0);
    QStringList args{"--jobs", "64"};
    for (const auto& peer : peers) {
        args << "--ip" << peer->addressText();
    }
    timer.restart();
    r = run(args + QStringList{"send-file", file});
    const qint64 all = timer.elapsed();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    std::printf(
        "[ measure  ] send-file of %lld bytes: one printer %lld ms, 64 printers with "
        "--jobs 64 %lld ms, ratio %.2f\n",
        static_cast<long long>(logo.size()), static_cast<long long>(one),
        static_cast<long long>(all), static_cast<double>(all) / std::max<qint64>(one, 1));
    EXPECT_LT(all, 30000);
    for (const auto& peer : peers) {
        EXPECT_TRUE(peer->waitForBytes(static_cast<std::size_t>(logo.size()), 5000));
    }
}

}  // namespace
