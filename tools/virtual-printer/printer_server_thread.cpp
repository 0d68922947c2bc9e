#include "tools/virtual-printer/printer_server_thread.h"

#include <unistd.h>

PrinterServerThread::PrinterServerThread(PrinterServer& server, std::function<void()> ended)
    : m_server(server), m_thread([this, ended = std::move(ended)] {
          m_server.run();
          if (ended) {
              ended();
          }
      }) {}

PrinterServerThread::~PrinterServerThread() {
    stop();
}

void PrinterServerThread::stop() {
    if (!m_thread.joinable()) {
        return;
    }
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(m_server.stopFd(), &byte, 1);
    m_thread.join();
}
