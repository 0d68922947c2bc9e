#pragma once

// Serves the virtual printers: a listening socket per printer and port, their connections,
// standard input's control lines, and optionally a pseudo-terminal as a serial port of the
// first printer. One thread, one poll loop; it returns on "quit" or a termination signal.
// A window runs the loop on a thread of its own: it sends its switches as control lines through
// controlPipe() and gets copies of what changed through the view sink, at most once per interval
// however fast bytes arrive.

#include <poll.h>

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/virtual-printer/printer_view.h"
#include "tools/virtual-printer/virtual_printer.h"

class PrinterServer {
public:
    explicit PrinterServer(std::vector<std::unique_ptr<VirtualPrinter>>& printers);
    ~PrinterServer();
    PrinterServer(const PrinterServer&) = delete;
    PrinterServer& operator=(const PrinterServer&) = delete;

    // Binds and listens; false and the reason when an address or port cannot be had.
    bool listen(std::size_t printer, std::uint32_t address, std::uint16_t port, bool configPort,
                QString* error);
    // Opens a pseudo-terminal for the first printer's print port; its path, empty on failure.
    QString openSerial();
    // Reads control lines from this descriptor (standard input); their answers ("ok", the
    // state) go to standard output.
    void setControlInput(int fd) { m_controls[0].fd = fd; }
    // The write end of a pipe whose lines the loop takes as control lines, answering only
    // errors (on standard error). Created on the first call; -1 if no pipe could be made.
    // Writes never block.
    int controlPipe();
    using ViewSink = std::function<void(std::vector<PrinterView>)>;
    // Called on the loop's thread with what changed, at most once per interval; the first
    // call, at the start of run(), has every printer. Set before run().
    void setViewSink(ViewSink sink, std::chrono::milliseconds interval);
    // Runs until "quit" or a byte written to the stop pipe (stopFd(), from a signal handler).
    void run();
    int stopFd() const { return m_stopPipe[1]; }

private:
    struct Socket {
        int fd = -1;
        std::size_t printer = 0;
        std::uint16_t port = 0;
        bool configPort = false;
        bool listening = false;
        bool serial = false;
        std::size_t skip = 0;  // data of a refused command this connection still sends
        std::uint64_t id = 0;  // names the connection to whom held data's replies go
    };

    // Prints what waited in the printers' buffers once they can, and sends the automatic
    // status they owe, each to its connection.
    void deliverPrinterOutput();
    void writeTo(std::uint64_t id, const Bytes& bytes);
    // Whether the loop reads this socket now: not while its printer's buffer is full.
    bool readable(const Socket& socket) const;

    void accept(const Socket& listener);
    bool serve(Socket& connection);
    struct ControlInput {
        int fd = -1;
        bool answer = false;  // print "ok" and the state on standard output
        std::string buffer;
    };

    bool readControl(ControlInput& input);
    // Hands the views over if one is due; returns the poll time-out until the next one.
    int publishViews();

    std::vector<std::unique_ptr<VirtualPrinter>>& m_printers;
    std::vector<Socket> m_sockets;
    ControlInput m_controls[2] = {{-1, true, {}}, {-1, false, {}}};
    int m_controlPipeWrite = -1;
    ViewSink m_viewSink;
    std::chrono::milliseconds m_viewInterval{100};
    std::chrono::steady_clock::time_point m_lastView;
    int m_stopPipe[2] = {-1, -1};
    int m_serialSlave = -1;
    std::uint64_t m_nextId = 1;
};
