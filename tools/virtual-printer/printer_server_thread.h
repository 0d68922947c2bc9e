#pragma once

// The server's poll loop on a thread of its own, for the window: the interface thread stays
// free, and the two meet only through the control pipe and the view sink.

#include <functional>
#include <thread>

#include "tools/virtual-printer/printer_server.h"

class PrinterServerThread {
public:
    // Starts server.run() on a new thread; `ended` is called on that thread when the loop
    // returns ("quit", a signal or stop()).
    PrinterServerThread(PrinterServer& server, std::function<void()> ended);
    // stop().
    ~PrinterServerThread();
    PrinterServerThread(const PrinterServerThread&) = delete;
    PrinterServerThread& operator=(const PrinterServerThread&) = delete;

    // Ends the loop through the server's stop pipe and waits for the thread. The loop stops
    // between two reads, so a send in progress leaves no half-handled piece.
    void stop();

private:
    PrinterServer& m_server;
    std::thread m_thread;
};
