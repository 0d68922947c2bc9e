// While the real virtual printer cannot print (out of paper, offline, cover open), print data
// waits in its buffer and prints whole once the condition clears; real-time status requests
// are still answered, over TCP and over the serial pseudo-terminal. Automatic status back
// (GS a) answers at once and again on every change of a condition it watches.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>

#include <QFile>

#include "core/dotted_quad.h"
#include "core/hex_bytes.h"
#include "tests/virtual_printer/interpreter_rig.h"
#include "tests/virtual_printer/printer_client.h"
#include "tests/virtual_printer/virtual_printer_run.h"

namespace {

Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PrintHoldRun : public SerialPrinterRun {
protected:
    std::uint32_t address() const { return ParseDottedQuad(m_address).value_or(0); }
    // Waits until the log tells of the printer holding data for the nth time.
    bool waitForHolds(qsizetype count) const {
        for (int i = 0; i < 100 && events().count("data waits") < count; ++i) {
            QThread::msleep(50);
        }
        return events().count("data waits") == count;
    }
    QString transcript(int number) const {
        QFile file(QString(receiptPath(number)).replace(".png", ".txt"));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
};

// A serial port opened as a point-of-sale program would: raw bytes, reads that wait a while.
struct SerialPort {
    explicit SerialPort(const QString& path) {
        fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios mode{};
        ::tcgetattr(fd, &mode);
        ::cfmakeraw(&mode);
        mode.c_cc[VMIN] = 0;
        mode.c_cc[VTIME] = 20;  // two seconds
        ::tcsetattr(fd, TCSANOW, &mode);
    }
    ~SerialPort() { ::close(fd); }
    bool send(const Bytes& bytes) const {
        return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    Bytes receive(std::size_t count) const {
        Bytes bytes;
        while (bytes.size() < count) {
            std::uint8_t buffer[16];
            const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, count - bytes.size()));
            if (n <= 0) {
                break;
            }
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }
    int fd = -1;
};

const Bytes kReceipt = Hex("1B 40 48 65 6C 6C 6F 0A 57 6F 72 6C 64 0A 1D 56 00");

TEST_F(PrintHoldRun, AReceiptSentOutOfPaperWaitsAndPrintsWholeOnceThePaperIsBack) {
    struct Link {
        const char* name;
        const char* off;
        const char* on;
        Bytes answers;  // DLE EOT 1 and 4 while it holds
    };
    const Link links[] = {
        {"tcp", "paper-out on", "paper-out off", Hex("1A 72")},
        {"serial", "cover-open on", "cover-open off", Hex("1A 12")},
        {"tcp", "offline on", "offline off", Hex("1A 12")},
    };
    int receipts = 0;
    for (const Link& link : links) {
        condition(link.off);
        const Bytes asking = Join(kReceipt, Hex("10 04 01 10 04 04"));
        Bytes answers;
        if (QByteArray(link.name) == "tcp") {
            PrinterClient client(address(), 9100);
            ASSERT_TRUE(client.connected());
            ASSERT_TRUE(client.send(asking));
            answers = client.receive(2);
        } else {
            SerialPort port(m_serialPath);
            ASSERT_TRUE(port.send(asking));
            answers = port.receive(2);
        }
        EXPECT_EQ(answers, link.answers) << link.off;
        // Nothing printed while it waits: the log says so and no receipt follows it.
        ASSERT_TRUE(waitForHolds(receipts + 1)) << link.off;
        EXPECT_FALSE(events().contains(receiptPath(receipts + 1).toUtf8())) << link.off;
        condition(link.on);
        ++receipts;
        ASSERT_FALSE(waitForReceipt(receipts).isNull()) << link.off;
        EXPECT_EQ(transcript(receipts), "Hello\nWorld\n") << link.off;
        // The status requests were answered once, not again when the bytes printed.
        EXPECT_EQ(events().count("10 04 04"), receipts) << link.off;
    }
}

TEST_F(PrintHoldRun, AFullBufferStopsReadingUntilThePrinterCanPrintAgain) {
    condition("paper-out on");
    PrinterClient client(address(), 9100);
    ASSERT_TRUE(client.connected());
    // Commands of 64 KB that print nothing, sent without waiting until the host must wait.
    Bytes block = Hex("1D 28 45 FF FF");
    block.resize(5 + 0xFFFF, 'x');
    const int fd = client.fd();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::size_t accepted = 0;
    const std::size_t offered = std::size_t{64} << 20;
    while (accepted < offered) {
        const std::size_t at = accepted % block.size();
        const ssize_t n = ::send(fd, block.data() + at, block.size() - at, MSG_NOSIGNAL);
        if (n <= 0) {
            break;
        }
        accepted += static_cast<std::size_t>(n);
    }
    EXPECT_LT(accepted, offered) << "the printer read everything while it could not print";
    // And it stays so: a reading printer would make room within milliseconds.
    pollfd room{fd, POLLOUT, 0};
    EXPECT_EQ(::poll(&room, 1, 500), 0) << "the printer went on reading";
    condition("paper-out off");
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const std::size_t at = accepted % block.size();
    ASSERT_TRUE(client.send(Bytes(block.begin() + static_cast<std::ptrdiff_t>(at), block.end())));
    ASSERT_TRUE(client.send(kReceipt));
    ASSERT_FALSE(waitForReceipt(1).isNull());
    EXPECT_EQ(transcript(1), "Hello\nWorld\n");
}

TEST_F(PrintHoldRun, AutomaticStatusIsSentAtOnceAndOnEveryChangeItWatches) {
    struct Step {
        const char* line;
        const char* status;  // the four bytes sent unasked, "" for none
    };
    // Watching the drawer and the paper sensor only: cover and offline changes send nothing,
    // which shows as the next message's bytes.
    const Step steps[] = {
        {"paper-out on", "18 00 0C 00"}, {"near-end on", "18 00 0F 00"},
        {"cover-open on", ""},           {"drawer open", "3C 00 0F 00"},
        {"cover-open off", ""},          {"paper-out off", "14 00 03 00"},
        {"near-end off", "14 00 00 00"}, {"drawer closed", "10 00 00 00"},
    };
    PrinterClient tcp(address(), 9100);
    ASSERT_TRUE(tcp.connected());
    ASSERT_TRUE(tcp.send(Hex("1D 61 09")));
    EXPECT_EQ(tcp.receive(4), Hex("10 00 00 00"));
    for (const Step& step : steps) {
        condition(step.line);
        if (*step.status != '\0') {
            EXPECT_EQ(tcp.receive(4), Hex(step.status)) << step.line;
        }
    }
    // Over the serial link, everything watched; GS a 0 ends it.
    SerialPort serial(m_serialPath);
    ASSERT_TRUE(serial.send(Hex("1D 61 0F")));
    EXPECT_EQ(serial.receive(4), Hex("10 00 00 00"));
    condition("error recoverable");
    EXPECT_EQ(serial.receive(4), Hex("18 40 00 00"));
    condition("error none");
    EXPECT_EQ(serial.receive(4), Hex("10 00 00 00"));
    ASSERT_TRUE(serial.send(Hex("1D 61 00 10 04 01")));
    EXPECT_EQ(serial.receive(1), Hex("12"));
    condition("drawer open");
    // Only the answer to DLE EOT 1 comes (16), no status for the drawer any more (14 ...).
    ASSERT_TRUE(serial.send(Hex("10 04 01")));
    EXPECT_EQ(serial.receive(1), Hex("16"));
}

}  // namespace
