#pragma once

#include <netinet/in.h>
#include <sys/time.h>

#include <QString>
#include <atomic>
#include <cstdint>

#include "core/dotted_quad.h"
#include "core/printer_address.h"
#include "core/shared_value.h"
#include "core/status_sink.h"

// Port types, also the order of the main window's port radios 1000..1003.
enum PortType : int { PORT_LPT = 0, PORT_COM = 1, PORT_USB = 2, PORT_NET = 3 };

// Printer models, also the order of the model radios 1004..1006.
enum PrinterModel : int { MODEL_POS58 = 0, MODEL_POS76 = 1, MODEL_POS80 = 2 };

inline constexpr std::uint16_t kPrintPort = 9100;   // print data
inline constexpr std::uint16_t kConfigPort = 4000;  // configuration commands and status polls

// The folder the program runs from, no trailing slash: Printer.ini, the sample logo and the
// sample files are found from it. One per process, set at start before any window or command
// runs (tests point it at a folder of their own).
extern SharedValue<QString> g_strAppDir;

// An IPv4 socket address for a port, address 0.
sockaddr_in MakeSocketAddress(std::uint16_t port, std::uint32_t hostOrderAddress = 0);

// What one window, or one run of the command-line tool, works with: the selected link and
// printer model, the language, the status text and the port settings. Its owner makes it and
// hands it (or a LinkSettings taken from it) to the dialogs, commands and workers that need it;
// nothing reaches it any other way. The interface thread and the window's workers (auto-send,
// status monitor, repeated Print) use it together: numbers and flags are atomic, texts and
// addresses are SharedValue. The members carry the names the program has always used for them
// (nPortType was g_nPortType, and so on).
struct ProgramState {
    ProgramState() = default;
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    std::atomic<int> nPortType{PORT_NET};
    std::atomic<int> nPrinterModel{MODEL_POS80};
    std::atomic<int> bChinese{1};  // nonzero: Chinese texts
    SharedValue<QString> strStatus;
    SharedValue<QString> strLptName{QStringLiteral("LPT1")};
    SharedValue<QString> strComName{QStringLiteral("COM1")};
    std::atomic<int> nBaudRate{9600};
    std::atomic<std::uint8_t> nByteSize{8};           // serial data bits
    std::atomic<std::uint8_t> nParity{0};             // 0 none, 1 odd, 2 even, 3 mark, 4 space
    std::atomic<std::uint8_t> nStopBits{0};           // 0 one, 1 one and a half, 2 two
    SharedValue<timeval> nNetTimeout{timeval{1, 0}};  // one TCP connect attempt
    // Port 9100, network byte order; the printer-address field's entry.
    PrinterAddress addrPrinter{MakeSocketAddress(kPrintPort)};
    SharedValue<sockaddr_in> addrMonitor{MakeSocketAddress(kConfigPort)};  // port 4000
    std::atomic<int> bMonitorIpDefault{1};

    bool chinese() const { return bChinese.load() != 0; }
    // Replaces the status text (never appends); line breaks become spaces.
    void SetStatus(const QString& text);
};

// Address conversions between the host-order values of fields and settings and socket
// addresses (network order). Text forms: core/dotted_quad.h.
std::uint32_t HostAddress(const sockaddr_in& address);
void SetHostAddress(sockaddr_in& address, std::uint32_t hostOrderAddress);
