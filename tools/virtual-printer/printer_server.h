#pragma once

// Serves the virtual printers: a listening socket per printer and port, their connections,
// standard input's control lines, and optionally a pseudo-terminal as a serial port of the
// first printer. One thread, one poll loop; it returns on "quit" or a termination signal.

#include <poll.h>

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    // Reads control lines from this descriptor (standard input).
    void setControlInput(int fd) { m_controlFd = fd; }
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
    };

    void accept(const Socket& listener);
    bool serve(Socket& connection);
    bool readControl();

    std::vector<std::unique_ptr<VirtualPrinter>>& m_printers;
    std::vector<Socket> m_sockets;
    int m_controlFd = -1;
    std::string m_controlBuffer;
    int m_stopPipe[2] = {-1, -1};
    int m_serialSlave = -1;
};
