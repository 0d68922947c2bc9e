#include "netadmin/address_assignment.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QStringList>
#include <chrono>
#include <functional>
#include <thread>

#include "core/program_state.h"
#include "link/cancel_signal.h"
#include "link/link_manager.h"
#include "netadmin/local_host_address.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/hex_text.h"
#include "tests/support/net_namespace.h"
#include "tests/support/printer_peer.h"
#include "tests/support/pty_pair.h"
#include "tests/support/veth_bench.h"

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t kNewIp = 0xC0A80164;  // 192.168.1.100

class RecordingView : public AddressAssignmentView {
public:
    void messageBox(const QString& text) override { boxes << text; }
    void showStatusLine(const QString& text) override { lines << text; }
    void showWaitCursor() override { ++waitCursors; }
    QStringList boxes;
    QStringList lines;
    int waitCursors = 0;
};

LinkSettings NetworkSettings(std::uint32_t printer) {
    LinkSettings settings;
    settings.portType = PORT_NET;
    settings.netTimeout = {0, 300000};
    settings.printerAddress = printer;
    settings.chinese = false;
    return settings;
}

const char* ResultName(SetIpResult result) {
    switch (result) {
        case SetIpResult::KeywordSent:
            return "keyword sent";
        case SetIpResult::KeywordFailed:
            return "keyword failed";
        case SetIpResult::AddressSet:
            return "set";
        case SetIpResult::NotSet:
            return "not set";
        case SetIpResult::NoLocalAdapter:
            return "no local adapter";
        case SetIpResult::Refused:
            return "refused";
        case SetIpResult::Cancelled:
            return "cancelled";
    }
    return "?";
}

// Set IP from the bench's tool side to `printer`, with a peer listening at peerAddress:4000 in
// the other namespace (none when empty). Returns what happened, and whether the tool's
// interface was given back exactly as it was.
std::string SetIpOnBench(std::uint32_t printer, const std::string& peerAddress,
                         const std::string& benchExtra = "", bool asNobody = false,
                         SetIpWaits waits = {10ms, 10ms}) {
    const NamespaceRun run = RunInNewNetworkNamespace([&] {
        VethBench bench;
        if (!benchExtra.empty()) {
            RunCommand(benchExtra);
        }
        bench.inPeer("ip addr add 10.0.1.100/24 dev tw1");
        std::unique_ptr<NamespaceListener> peer;
        if (!peerAddress.empty()) {
            peer = std::make_unique<NamespaceListener>(bench.peerNamespace(), peerAddress,
                                                       kConfigPort);
        }
        const std::string before = InterfaceSnapshot("tw0");
        LinkManager links([&] { return NetworkSettings(printer); });
        RecordingView view;
        SetIpResult result = SetIpResult::KeywordFailed;
        const SetIpFields fields{LocalHostAddress(), printer, kNewIp};
        auto setIp = [&] { result = SetPrinterIp(links, fields, view, waits); };
        if (asNobody) {
            std::thread([&] {
                // This thread alone loses every capability (the kernel keeps them per thread).
                if (::syscall(SYS_setresuid, 65534, 65534, 65534) == 0) {
                    setIp();
                }
            }).join();
        } else {
            setIp();
        }
        const std::string after = InterfaceSnapshot("tw0");
        std::string text = std::string(ResultName(result)) +
                           " | boxes: " + view.boxes.join(" / ").toStdString() +
                           " | line: " + view.lines.join(" / ").toStdString();
        if (peer) {
            text += " | " + HexText(peer->received()).toStdString() + " from " + peer->clients();
        }
        text += after == before ? "| restored" : "| changed:\n" + before + "->\n" + after;
        return text;
    });
    if (!run.available) {
        return "skip";
    }
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
}

#define SKIP_WITHOUT_NAMESPACES(result) \
    if ((result) == "skip")             \
    GTEST_SKIP() << "no network namespace can be made (not root)"

const std::string kSet =
    "set | boxes: Printer address set success！ | line: Printer address set success！ | 1F 1B 1F "
    "22 C0 A8 01 64 from ";

TEST(SetPrinterIp, ReachesThePrinterWhereverItIsAndGivesTheAdapterBack) {
    struct Case {
        std::uint32_t printer;
        const char* peer;
        const char* benchExtra;
        std::string expected;
    };
    const Case cases[] = {
        // Another network: through the temporary address.
        {0xC0A87B64, "192.168.123.100", "", kSet + "192.168.123.253 | restored"},
        // Only the third octet differs: re-addressed as well.
        {0x0A000164, "10.0.1.100", "", kSet + "10.0.1.253 | restored"},
        // Same network: straight from the adapter's own address.
        {0x0A000001, "10.0.0.1", "", kSet + "10.0.0.5 | restored"},
        // A leased adapter address: the restore goes back to the automatic configuration.
        {0xC0A87B64, "192.168.123.100",
         "ip addr change 10.0.0.5/24 dev tw0 valid_lft 3600 preferred_lft 3600",
         kSet + "192.168.123.253 | restored"},
        // Nobody listening, same network: both boxes, the second also in the status line.
        {0x0A00004D, "", "",
         "not set | boxes: Connection fails! / The printer address is set to fail,Please re-set! "
         "| line: The printer address is set to fail,Please re-set!| restored"},
        // Nobody listening in another network: the restore follows the first box.
        {0xC0A83207, "", "", "not set | boxes: Connection fails! | line: | restored"},
    };
    for (const Case& c : cases) {
        const std::string result = SetIpOnBench(c.printer, c.peer, c.benchExtra);
        SKIP_WITHOUT_NAMESPACES(result);
        EXPECT_EQ(result, c.expected) << std::hex << c.printer;
    }
}

// An address no adapter can reach a printer at, or a new one no printer can have: refused
// before the adapter changes or anything is sent.
TEST(SetPrinterIp, RefusesAddressesNoPrinterCanHave) {
    struct Case {
        std::uint32_t printer;
        std::uint32_t newIp;
        const char* text;
    };
    const std::string printerText =
        "The printer address %1 cannot be used (loopback, "
        "unspecified, link-local, multicast or broadcast); nothing "
        "was changed.";
    const Case cases[] = {
        {0x7F000101, kNewIp, "127.0.1.1"},
        {0x00000000, kNewIp, "0.0.0.0"},
        {0xE0000005, kNewIp, "224.0.0.5"},
        {0xFFFFFFFF, kNewIp, "255.255.255.255"},
        {0xA9FE0304, kNewIp, "169.254.3.4"},
        {0xC0A87B64, 0x7F000001, "new 127.0.0.1"},
        {0xC0A87B64, 0xFFFFFFFF, "new 255.255.255.255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const NamespaceRun run = RunInNewNetworkNamespace([&] {
            VethBench bench;
            NamespaceListener peer(bench.peerNamespace(), "192.168.123.100", kConfigPort);
            const std::string before = InterfaceSnapshot("tw0");
            LinkManager links([&] { return NetworkSettings(c.printer); });
            RecordingView view;
            const SetIpResult result =
                SetPrinterIp(links, {LocalHostAddress(), c.printer, c.newIp}, view, {10ms, 10ms});
            return std::string(ResultName(result)) + " | " + view.boxes.join(" / ").toStdString() +
                   " | " + HexText(peer.received()).toStdString() + " | " +
                   (InterfaceSnapshot("tw0") == before ? "restored" : "changed");
        });
        if (!run.available) {
            GTEST_SKIP() << "no network namespace can be made (not root)";
        }
        const bool newOne = std::string(c.text).starts_with("new ");
        const QString address = QString::fromUtf8(c.text + (newOne ? 4 : 0));
        const QString text = newOne
                                 ? QStringLiteral(
                                       "The new address %1 cannot be given to a printer (loopback, "
                                       "unspecified, link-local, multicast or broadcast); nothing "
                                       "was changed.")
                                       .arg(address)
                                 : QString::fromStdString(printerText).arg(address);
        EXPECT_EQ(run.output, "refused | " + text.toStdString() + " |  | restored");
    }
}

TEST(SetPrinterIp, RefusesClearlyWithoutTheRightToChangeTheAdapter) {
    const std::string result = SetIpOnBench(0xC0A87B64, "192.168.123.100", "", true);
    SKIP_WITHOUT_NAMESPACES(result);
    const std::string text =
        "Failed to read the local IP，Determine the local connections are correct, please try "
        "again!Changing the local address needs network administration rights (CAP_NET_ADMIN).";
    EXPECT_EQ(result,
              "no local adapter | boxes: " + text + " | line: " + text + " |  from | restored");
}

TEST(SetPrinterIp, WaitsForTheAdapterInRealTime) {
    const auto start = std::chrono::steady_clock::now();
    const std::string result = SetIpOnBench(0xC0A87B64, "192.168.123.100", "", false, {});
    SKIP_WITHOUT_NAMESPACES(result);
    EXPECT_EQ(result, kSet + "192.168.123.253 | restored");
    EXPECT_GE(std::chrono::steady_clock::now() - start, 8000ms);  // 5 s settle, 3 s before restore
}

// The window's close during the adapter's settle time: the wait ends at once, nothing goes to
// the printer, and the temporary address and route are gone again.
TEST(SetPrinterIp, CancelDuringTheSettleTimeSendsNothingAndGivesTheAdapterBack) {
    const NamespaceRun run = RunInNewNetworkNamespace([&] {
        VethBench bench;
        NamespaceListener peer(bench.peerNamespace(), "192.168.123.100", kConfigPort);
        const std::string before = InterfaceSnapshot("tw0");
        LinkManager links([&] { return NetworkSettings(0xC0A87B64); });
        RecordingView view;
        CancelSignal cancel;
        SetIpResult result = SetIpResult::NotSet;
        const auto start = std::chrono::steady_clock::now();
        std::thread setIp([&] {
            result = SetPrinterIp(links, {LocalHostAddress(), 0xC0A87B64, kNewIp}, view,
                                  {5000ms, 3000ms, &cancel});
        });
        bool added = false;
        while (!added && std::chrono::steady_clock::now() - start < 4000ms) {
            added = InterfaceSnapshot("tw0").find("192.168.123.253") != std::string::npos;
            std::this_thread::sleep_for(20ms);
        }
        cancel.raise();
        setIp.join();
        const bool beforeSettleEnded = std::chrono::steady_clock::now() - start < 5000ms;
        return std::string(ResultName(result)) + (added ? " | added" : " | never added") +
               (beforeSettleEnded ? " | at once" : " | after the wait") + " | " +
               view.boxes.join(" / ").toStdString() + " | " +
               HexText(peer.received()).toStdString() + " | " +
               (InterfaceSnapshot("tw0") == before ? "restored" : "changed");
    });
    if (!run.available) {
        GTEST_SKIP() << "no network namespace can be made (not root)";
    }
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "cancelled | added | at once |  |  | restored");
}

TEST(AddressCommands, BytesOfEveryForm) {
    EXPECT_EQ(HexText(SetIpNetworkCommand(kNewIp)), "1F 1B 1F 22 C0 A8 01 64");
    EXPECT_EQ(HexText(SetIpKeywordCommand(kNewIp)), "1F 1B 1F 91 00 49 50 C0 A8 01 64");
    EXPECT_EQ(HexText(SetIdNetworkCommand(0x00000102)), "1F 1B 1F 33 00 00 01 02 00");
    EXPECT_EQ(HexText(SetIdKeywordCommand(0x00000102)),
              "1F 1B 1F 91 00 49 44 00 77 00 00 01 02 00");
}

TEST(AddressCommands, KeywordFormsGoThroughTheSerialLinkUnshown) {
    AppDirGuard state;
    PtyPair printer;
    ASSERT_TRUE(printer.isOpen());
    printer.startReading();
    LinkManager links([&] {
        LinkSettings settings = NetworkSettings(0);
        settings.portType = PORT_COM;
        settings.comName = printer.slavePath();
        return settings;
    });
    RecordingView view;
    EXPECT_EQ(SetPrinterIp(links, {0x0A000005, 0xC0A87B64, kNewIp}, view, {}),
              SetIpResult::KeywordSent);
    // Each serial write begins by purging the port: on a pty that would drop what the test's
    // reader has not taken yet.
    ASSERT_EQ(printer.waitForBytes(11, 5s).size(), 11);
    EXPECT_EQ(SendPrinterId(links, 0xC0A87B64, 0x00000102), 1);
    const QByteArray bytes = printer.waitForBytes(25, 5s);
    EXPECT_EQ(HexText(bytes),
              "1F 1B 1F 91 00 49 50 C0 A8 01 64 1F 1B 1F 91 00 49 44 00 77 00 00 01 02 00");
    EXPECT_TRUE(view.boxes.isEmpty());
    EXPECT_TRUE(view.lines.isEmpty());
    EXPECT_FALSE(links.status().isEmpty());  // the link manager's own text, left unshown
}

TEST(SendPrinterId, OverTheNetworkToTheConfigurationPort) {
    AppDirGuard state;
    PrinterPeer printer({kConfigPort});
    LinkManager links([&] { return NetworkSettings(printer.hostAddress()); });
    EXPECT_EQ(SendPrinterId(links, printer.hostAddress(), 0x00000102), 1);
    ASSERT_TRUE(printer.waitForBytes(9, 5000));
    EXPECT_EQ(HexText(printer.received()), "1F 1B 1F 33 00 00 01 02 00");
    EXPECT_EQ(links.status(), "Network send data successfully");
}

TEST(SendPrinterId, TellsAMissingPrinter) {
    AppDirGuard state;
    PrinterPeer printer({kConfigPort}, PrinterPeer::Start::Later);  // refuses connections
    LinkManager links([&] { return NetworkSettings(printer.hostAddress()); });
    EXPECT_EQ(SendPrinterId(links, printer.hostAddress(), 0x00000102), 0);
    EXPECT_TRUE(links.status().startsWith("Network connection failed! If to confirm"));
}

}  // namespace
