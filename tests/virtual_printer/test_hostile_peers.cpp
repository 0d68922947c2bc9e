// Peers that send what no printer could hold, floods, and endless receipts: the real virtual
// printer over loopback keeps serving the others and keeps its folder bounded.
#include <QDirIterator>
#include <atomic>
#include <random>
#include <thread>

#include "tests/virtual_printer/printer_client.h"
#include "tests/virtual_printer/virtual_printer_run.h"

namespace {

// A client of the print port that waits long for replies: the printer is busy.
PrinterClient PrintClient(const QString& address) {
    return PrinterClient(*ParseDottedQuad(address), 9100, 20);
}

Bytes Text(const char* text) {
    return Bytes(text, text + std::strlen(text));
}

using HostilePeers = VirtualPrinterRun;

// FS q declaring one 34 GB image: refused and logged; the next connection prints as usual.
TEST_F(HostilePeers, AHugeDeclarationSilencesNoLaterConnection) {
    {
        PrinterClient hostile = PrintClient(m_address);
        ASSERT_TRUE(hostile.connected());
        ASSERT_TRUE(hostile.send({0x1C, 0x71, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    }
    cli({"send", "--hex", HexOf(Text("after the flood\n\x1DV\x01"))});
    EXPECT_FALSE(waitForReceipt(1).isNull()) << events().toStdString();
    EXPECT_TRUE(events().contains("refused"));
    EXPECT_TRUE(events().contains("after the flood"));
}

// While one peer floods the print port with text, another's status request is answered.
TEST_F(HostilePeers, AFloodingPeerDoesNotStarveAnother) {
    std::atomic<bool> stop = false;
    std::atomic<bool> flooding = false;
    std::thread flood([&] {
        PrinterClient flooder = PrintClient(m_address);
        Bytes lines;
        for (int i = 0; i < 200; ++i) {
            const Bytes line = Text("flooding the printer with a long line of text\n");
            lines.insert(lines.end(), line.begin(), line.end());
        }
        while (!stop && flooder.send(lines)) {
            flooding = true;
        }
    });
    while (!flooding) {
        QThread::msleep(10);
    }
    PrinterClient asking = PrintClient(m_address);
    ASSERT_TRUE(asking.connected());
    ASSERT_TRUE(asking.send({0x10, 0x04, 0x01}));
    const Bytes reply = asking.receive(1);
    const bool stillFlooding = !stop;
    stop = true;
    flood.join();
    EXPECT_EQ(reply, Bytes{0x12});
    EXPECT_TRUE(stillFlooding);
}

// Receipts and events past --keep: the oldest go, the newest stay.
TEST_F(HostilePeers, TheFolderStaysWithinTheKeepSize) {
    stopPrinter();
    startPrinter({"--keep", "1M"});
    // Each receipt: lines for the event log, and a picture of noise that no PNG can shrink.
    std::mt19937 random(7);
    Bytes receipts;
    for (int r = 0; r < 150; ++r) {
        for (int line = 0; line < 30; ++line) {
            const Bytes text = Text("a line of some receipt, with the number in it: 0123456789\n");
            receipts.insert(receipts.end(), text.begin(), text.end());
        }
        receipts.insert(receipts.end(), {0x1D, 0x76, 0x30, 0x00, 72, 0x00, 120, 0x00});
        for (int i = 0; i < 72 * 120; ++i) {
            receipts.push_back(static_cast<std::uint8_t>(random()));
        }
        receipts.insert(receipts.end(), {0x1D, 0x56, 0x01});
    }
    {
        PrinterClient peer = PrintClient(m_address);
        ASSERT_TRUE(peer.send(receipts));
    }
    for (int i = 0; i < 600 && !QFile::exists(receiptPath(150)); ++i) {
        QThread::msleep(100);
    }
    ASSERT_TRUE(waitForEvent(receiptPath(150).toUtf8()));
    qint64 total = 0;
    for (QDirIterator it(folder(), QDir::Files); it.hasNext();) {
        total += it.nextFileInfo().size();
    }
    // The budget, and the newest receipt which always stays.
    EXPECT_LE(total, (1 << 20) + QFileInfo(receiptPath(150)).size());
    EXPECT_FALSE(QFile::exists(receiptPath(1)));
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath("events.1.jsonl")));
}

}  // namespace
