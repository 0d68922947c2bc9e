// The virtual printer's window, headless, with its server on its own thread: paper on the roll,
// switches that change the status answers, control lines that move the switches, and a flood
// of bytes that the window takes in coalesced views.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <random>

#include "tests/virtual_printer/window_rig.h"
#include "tools/virtual-printer/paper_roll_widget.h"

namespace {

using Window = VirtualPrinterWindow;

Bytes Text(const char* text) {
    return Bytes(text, text + std::strlen(text));
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes QrCode(const std::string& data) {
    const auto length = static_cast<std::uint8_t>(data.size() + 3);
    Bytes bytes{0x1D, 0x28, 0x6B, 0x04,   0x00, 0x31, 0x41, 0x32, 0x00,  // model 2
                0x1D, 0x28, 0x6B, 0x03,   0x00, 0x31, 0x43, 0x06,        // module size
                0x1D, 0x28, 0x6B, length, 0x00, 0x31, 0x50, 0x30};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes + Bytes{0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x51, 0x30};
}

const Bytes kCut{0x1D, 0x56, 0x00};

bool RollShowsItsBottom(const PaperRollWidget* roll) {
    return roll->visibleRegion().boundingRect().bottom() == roll->height() - 1;
}

TEST(PaperRoll, KeepsTheNewestPaperUpToItsLengthButAlwaysTheLastReceipt) {
    const struct {
        std::vector<int> heights;  // finished receipts, oldest first
        int current;               // 0: none in progress
        int limit;
        std::vector<int> kept;
    } cases[] = {
        {{3000, 3000, 3000}, 0, 8000, {3000, 3000}},
        {{5000, 5000, 5000}, 0, 8000, {5000}},
        {{3000, 3000}, 4000, 8000, {3000}},
        {{20000}, 0, 8000, {20000}},
        {{20000}, 16000, 8000, {20000}},
        {{4000, 4000}, 0, 8000, {4000, 4000}},
    };
    for (const auto& c : cases) {
        std::deque<QImage> receipts;
        for (const int height : c.heights) {
            receipts.emplace_back(16, height, QImage::Format_Grayscale8);
        }
        const QImage current =
            c.current > 0 ? QImage(16, c.current, QImage::Format_Grayscale8) : QImage();
        PaperRollWidget::Trim(receipts, current, c.limit);
        std::vector<int> kept;
        for (const QImage& receipt : receipts) {
            kept.push_back(receipt.height());
        }
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(VirtualPrinterWindowRig, ReceiptSentOverTcpAppearsOnTheRollAsItPrints) {
    start();
    PrinterClient client(address(), 9100);
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.send(Text("Hello roll\n")));
    // Before the cut: paper in progress on the roll, the line in the log.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->roll()->current().isNull(); }, 5000));
    EXPECT_TRUE(window->roll()->receipts().empty());
    EXPECT_TRUE(window->log()->toPlainText().contains("Hello roll"));

    Bytes receipt = QrCode("https://example.org/r/1");
    for (int i = 0; i < 40; ++i) {
        receipt = receipt + Text("line of a long receipt\n");
    }
    ASSERT_TRUE(client.send(receipt + kCut));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->roll()->receipts().size() == 1; }, 5000));
    EXPECT_TRUE(window->roll()->current().isNull());
    // The roll shows what the printer saved, and has scrolled down to it.
    const QImage saved(QDir(folder()).filePath("receipt-0001.png"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(window->roll()->receipts().front().convertToFormat(QImage::Format_Grayscale8),
              saved.convertToFormat(QImage::Format_Grayscale8));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return window->roll()->height() > window->height() &&
                   RollShowsItsBottom(window->roll());
        },
        2000));
    EXPECT_TRUE(window->log()->toPlainText().contains("saved as receipt-0001.png"));
}

struct SwitchCase {
    int which;          // a Window::Switch, or -1 for the error switch
    int errorIndex;     // the error switch's entry
    std::uint8_t n;     // DLE EOT n
    std::uint8_t byte;  // its answer with the condition on
    Bytes configReply;  // the answer to 1B 76 00 with the condition on
};

TEST_F(VirtualPrinterWindowRig, SwitchesChangeTheStatusAnswersOfBothPorts) {
    start();
    PrinterClient print(address(), 9100);
    PrinterClient config(address(), 4000);
    ASSERT_TRUE(print.connected() && config.connected());
    const Bytes ask{0x1B, 0x76, 0x00};
    const Bytes idle{0x10, 0x00, 0x00, 0x00};
    const SwitchCase cases[] = {
        {Window::kPaperOut, 0, 4, 0x72, {0x10, 0x00, 0x0C, 0x00}},
        {Window::kNearEnd, 0, 4, 0x1E, {0x10, 0x00, 0x00, 0x0C}},
        {Window::kCoverOpen, 0, 2, 0x16, {0x30, 0x00, 0x00, 0x00}},
        {Window::kDrawerOpen, 0, 1, 0x16, {0x14, 0x00, 0x00, 0x00}},
        {Window::kFeeding, 0, 2, 0x1A, {0x50, 0x00, 0x00, 0x00}},
        {Window::kOffline, 0, 1, 0x1A, {0x18, 0x00, 0x00, 0x00}},
        {-1, 2, 3, 0x32, {0x10, 0x20, 0x00, 0x00}},
        {-1, 1, 3, 0x52, {0x10, 0x40, 0x00, 0x00}},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "switch " << c.which << " error " << c.errorIndex);
        const Bytes dle{0x10, 0x04, c.n};
        const auto set = [&](bool on) {
            if (c.which >= 0) {
                window->conditionSwitch(static_cast<Window::Switch>(c.which))->setChecked(on);
            } else {
                window->errorSwitch()->setCurrentIndex(on ? c.errorIndex : 0);
                emit window->errorSwitch()->activated(window->errorSwitch()->currentIndex());
            }
        };
        set(true);
        EXPECT_EQ(print.askUntil(dle, {c.byte}), Bytes{c.byte});
        EXPECT_EQ(config.askUntil(ask, c.configReply), c.configReply);
        set(false);
        EXPECT_EQ(print.askUntil(dle, {0x12}), Bytes{0x12});
        EXPECT_EQ(config.askUntil(ask, idle), idle);
    }
}

TEST_F(VirtualPrinterWindowRig, ControlLinesMoveTheSwitchesOfTheirPrinter) {
    start(2);
    const QByteArray second = DottedQuad(address(1)).toUtf8();
    type("@" + second + " cover-open on\n");
    type("error fatal\n");  // both printers
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->errorSwitch()->currentIndex() == 2; }, 5000));
    EXPECT_EQ(window->shownPrinter(), 0);
    EXPECT_FALSE(window->conditionSwitch(Window::kCoverOpen)->isChecked());
    // The selector tells what each printer got.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return window->printerSelector()->itemText(1) == second + "  (0 receipts, 2 events)";
        },
        5000))
        << window->printerSelector()->itemText(1).toStdString();
    EXPECT_EQ(window->printerSelector()->itemText(0),
              DottedQuad(address(0)) + "  (0 receipts, 1 event)");
    window->printerSelector()->setCurrentIndex(1);
    EXPECT_TRUE(window->conditionSwitch(Window::kCoverOpen)->isChecked());
    EXPECT_EQ(window->errorSwitch()->currentIndex(), 2);
    EXPECT_TRUE(window->log()->toPlainText().contains("control         cover-open on"));

    // A switch of the printer shown changes that printer only.
    window->conditionSwitch(Window::kDrawerOpen)->setChecked(true);
    PrinterClient second1(address(1), 9100);
    EXPECT_EQ(second1.askUntil({0x10, 0x04, 0x01}, {0x1E}), Bytes{0x1E});
    PrinterClient first(address(0), 9100);
    EXPECT_EQ(first.askUntil({0x10, 0x04, 0x01}, {0x1A}), Bytes{0x1A});  // offline by the error
    type("@" + second + " drawer closed\n");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !window->conditionSwitch(Window::kDrawerOpen)->isChecked(); }, 5000));
}

TEST_F(VirtualPrinterWindowRig, TheSameEventAgainCountsOnItsLineInsteadOfFillingTheLog) {
    start(2);
    PrinterClient config(address(), 4000);
    ASSERT_TRUE(config.connected());
    const Bytes ask{0x1B, 0x76, 0x00};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(config.askUntil(ask, {0x10, 0x00, 0x00, 0x00}), Bytes({0x10, 0x00, 0x00, 0x00}));
        QTest::qWait(70);  // the repeats come in views of their own, too
    }
    type("cover-open on\n");
    EXPECT_EQ(config.askUntil(ask, {0x30, 0x00, 0x00, 0x00}), Bytes({0x30, 0x00, 0x00, 0x00}));
    EXPECT_EQ(config.askUntil(ask, {0x30, 0x00, 0x00, 0x00}), Bytes({0x30, 0x00, 0x00, 0x00}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->log()->toPlainText().contains("status 30 00 00 00 answered  (2"); },
        5000));
    const QString log = window->log()->toPlainText();
    EXPECT_EQ(log.count("status 10 00 00 00 answered"), 1) << log.toStdString();
    EXPECT_TRUE(log.contains("status 10 00 00 00 answered  (5 times)\n"));
    EXPECT_TRUE(log.contains("control         cover-open on\n"));
    // The printer's log as kept for the selector reads the same.
    window->printerSelector()->setCurrentIndex(1);
    EXPECT_FALSE(window->log()->toPlainText().contains("status"));
    window->printerSelector()->setCurrentIndex(0);
    EXPECT_EQ(window->log()->toPlainText(), log);
}

TEST_F(VirtualPrinterWindowRig, AFloodOfBytesReachesTheWindowInFewBoundedViews) {
    start();
    // Garbage to the configuration port while a long receipt goes to the print port (each
    // port has its own parser, so the receipt is not taken as a garbled command's data).
    PrinterClient garbageClient(address(), 4000);
    PrinterClient client(address(), 9100);
    ASSERT_TRUE(garbageClient.connected() && client.connected());
    std::mt19937 random(13);
    Bytes garbage(100000);
    for (std::uint8_t& byte : garbage) {
        byte = static_cast<std::uint8_t>(random());
    }
    Bytes receipt;
    for (int i = 0; i < 200; ++i) {
        receipt = receipt + Text("a 200-line receipt, line after line\n");
    }
    QElapsedTimer timer;
    timer.start();
    const int viewsBefore = viewsHandedOver;
    ASSERT_TRUE(client.send(receipt + kCut));
    for (std::size_t at = 0; at < garbage.size(); at += 1000) {
        ASSERT_TRUE(
            garbageClient.send(Bytes(garbage.begin() + static_cast<std::ptrdiff_t>(at),
                                     garbage.begin() + static_cast<std::ptrdiff_t>(at + 1000))));
        ::usleep(1000);
    }
    type("paper-out on\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->conditionSwitch(Window::kPaperOut)->isChecked(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->roll()->receipts().empty(); }, 20000));
    const qint64 elapsed = timer.elapsed();
    // At most one view per interval, however many pieces arrived.
    EXPECT_LE(viewsHandedOver - viewsBefore, elapsed / 100 + 3);
    EXPECT_LE(window->log()->blockCount(), Window::kLogLines);
    EXPECT_TRUE(window->log()->toPlainText().contains("more events, in events.jsonl"));
    std::printf("flood: %lld ms, %d views\n", static_cast<long long>(elapsed),
                viewsHandedOver - viewsBefore);
}

// The parser's state outlives a connection (the next one may finish the command), so a
// connection that ends inside a command says so: otherwise the next print silently vanishes.
// The data of a refused command is skipped by its own connection only: the next one prints.
TEST_F(VirtualPrinterWindowRig, AConnectionEndingInsideACommandSaysWhatIsLeft) {
    start();
    const struct {
        std::uint16_t port;
        Bytes bytes;
        const char* note;
    } cases[] = {
        {4000,
         {0x1B, 0x2A, 0x21, 0x10, 0x00},
         "closed; 5 bytes of an unfinished command wait for the rest"},
        {9100,
         {0x1C, 0x71, 0x01, 0xFF, 0x03, 0xFF, 0x03},
         "closed; 8372232 bytes of a refused command never came (the next connection prints as "
         "usual)"},
        {9100, Text("after it\n"), "after it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        {
            PrinterClient client(address(), c.port);
            ASSERT_TRUE(client.send(c.bytes));
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window->log()->toPlainText().contains(QLatin1String(c.note)); }, 5000));
    }
}

TEST_F(VirtualPrinterWindowRig, PictureOfTheWindowInUse) {
    start(3);
    PrinterClient client(address(), 9100);
    ASSERT_TRUE(client.connected());
    const Bytes centre{0x1B, 0x61, 0x01}, left{0x1B, 0x61, 0x00}, big{0x1D, 0x21, 0x11},
        normal{0x1D, 0x21, 0x00};
    ASSERT_TRUE(client.send(
        centre + big + Text("CAFE TARN\n") + normal + Text("12 Mill Lane\n\n") + left +
        Text("Flat white          3.20\nCroissant           2.40\n"
             "--------------------------\nTotal               5.60\n\n") +
        centre + QrCode("https://example.org/r/5.60") + Text("\nThank you\n") +
        Bytes{0x1B, 0x64, 0x03} + kCut + Bytes{0x1B, 0x70, 0x00, 0x19, 0xFA, 0x1B, 0x74, 0x00} +
        Text("Next receipt\n")));
    // Printed first: with the cover open, what arrives waits in the printer's buffer.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window->roll()->receipts().size() == 1 && !window->roll()->current().isNull();
        },
        5000));
    window->conditionSwitch(Window::kCoverOpen)->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->log()->toPlainText().contains("cover-open on"); }, 5000));
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    const QImage picture = window->grab().toImage();
    EXPECT_EQ(picture.size(), window->size());
    EXPECT_TRUE(picture.save(dir + "/virtual-printer-window.png"));
}

}  // namespace
