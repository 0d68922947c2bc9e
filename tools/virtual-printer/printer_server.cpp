#include "tools/virtual-printer/printer_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/virtual-printer/control_lines.h"

namespace {

// A read's bytes are handled in one go; smaller pieces let a window's views come between them.
constexpr std::size_t kReadSize = 16 * 1024;
constexpr std::size_t kControlLineLimit = 4096;

void WriteAll(int fd, const Bytes& bytes, bool socket) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = socket
                              ? ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL)
                              : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;  // the peer went away; its next read ends the connection
        }
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

PrinterServer::PrinterServer(std::vector<std::unique_ptr<VirtualPrinter>>& printers)
    : m_printers(printers) {
    if (::pipe2(m_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_stopPipe[0] = m_stopPipe[1] = -1;
    }
}

PrinterServer::~PrinterServer() {
    for (const Socket& socket : m_sockets) {
        ::close(socket.fd);
    }
    if (m_serialSlave >= 0) {
        ::close(m_serialSlave);
    }
    if (m_controlPipeWrite >= 0) {
        ::close(m_controlPipeWrite);
        ::close(m_controls[1].fd);
    }
    for (const int fd : m_stopPipe) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

int PrinterServer::controlPipe() {
    if (m_controlPipeWrite < 0) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            return -1;
        }
        ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
        m_controls[1].fd = ends[0];
        m_controlPipeWrite = ends[1];
    }
    return m_controlPipeWrite;
}

void PrinterServer::setViewSink(ViewSink sink, std::chrono::milliseconds interval) {
    m_viewSink = std::move(sink);
    m_viewInterval = interval;
    for (const auto& printer : m_printers) {
        printer->watch();
    }
}

bool PrinterServer::listen(std::size_t printer, std::uint32_t address, std::uint16_t port,
                           bool configPort, QString* error) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    where.sin_addr.s_addr = htonl(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
        ::listen(fd, 16) != 0) {
        *error = QStringLiteral("cannot listen on %1:%2: %3")
                     .arg(m_printers[printer]->address())
                     .arg(port)
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    m_sockets.push_back({fd, printer, port, configPort, true, false});
    return true;
}

QString PrinterServer::openSerial() {
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return {};
    }
    termios mode{};
    if (::tcgetattr(fd, &mode) == 0) {
        ::cfmakeraw(&mode);  // bytes pass as they are, no echo
        ::tcsetattr(fd, TCSANOW, &mode);
    }
    const QString path = QString::fromLocal8Bit(::ptsname(fd));
    // Holding the other end open ourselves keeps the terminal from hanging up between clients.
    m_serialSlave = ::open(::ptsname(fd), O_RDWR | O_NOCTTY | O_CLOEXEC);
    m_sockets.push_back({fd, 0, 0, false, false, true, 0, m_nextId++});
    return path;
}

void PrinterServer::accept(const Socket& listener) {
    const int fd = ::accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        return;
    }
    m_printers[listener.printer]->note(listener.port, QStringLiteral("connection"),
                                       QStringLiteral("opened"));
    m_sockets.push_back(
        {fd, listener.printer, listener.port, listener.configPort, false, false, 0, m_nextId++});
}

bool PrinterServer::serve(Socket& connection) {
    std::uint8_t buffer[kReadSize];
    const ssize_t n = ::read(connection.fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        return true;
    }
    VirtualPrinter& printer = *m_printers[connection.printer];
    if (n <= 0) {
        if (!connection.serial) {
            printer.note(connection.port, QStringLiteral("connection"),
                         QStringLiteral("closed") +
                             printer.unfinished(connection.configPort, connection.skip));
        }
        // A pseudo-terminal reports an error while no one has its other end open; keep it.
        return connection.serial;
    }
    const Bytes reply =
        printer.receive(connection.port, connection.configPort, buffer, static_cast<std::size_t>(n),
                        connection.skip, connection.id);
    if (!reply.empty()) {
        WriteAll(connection.fd, reply, !connection.serial);
    }
    return true;
}

bool PrinterServer::readControl(ControlInput& input) {
    char buffer[4096];
    const ssize_t n = ::read(input.fd, buffer, sizeof buffer);
    if (n <= 0) {
        if (n < 0 && errno == EINTR) {
            return true;
        }
        if (n < 0 && input.answer) {
            // A background job cannot read its terminal (EIO with SIGTTIN ignored).
            std::fprintf(stderr, "standard input is not readable (%s): control lines are off\n",
                         std::strerror(errno));
            std::fflush(stderr);
        }
        input.fd = -1;  // input ended: go on serving until a signal
        return true;
    }
    input.buffer.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    while ((end = input.buffer.find('\n')) != std::string::npos) {
        const QString line = QString::fromUtf8(input.buffer.data(), static_cast<qsizetype>(end));
        input.buffer.erase(0, end + 1);
        const ControlResult result = HandleControlLine(m_printers, line);
        if (input.answer && !result.output.isEmpty()) {
            std::fputs(result.output.toUtf8().constData(), stdout);
            std::fflush(stdout);
        }
        if (!result.error.isEmpty()) {
            std::fprintf(stderr, "error: %s\n", result.error.toUtf8().constData());
            std::fflush(stderr);
        }
        if (result.quit) {
            return false;
        }
    }
    if (input.buffer.size() > kControlLineLimit) {
        input.buffer.clear();  // no line is that long: drop it
    }
    return true;
}

int PrinterServer::publishViews() {
    if (!m_viewSink) {
        return -1;
    }
    bool pending = false;
    for (const auto& printer : m_printers) {
        pending = pending || printer->viewPending();
    }
    if (!pending) {
        return -1;
    }
    const auto now = std::chrono::steady_clock::now();
    const auto due = m_lastView + m_viewInterval;
    if (now < due) {
        return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(due - now).count());
    }
    std::vector<PrinterView> views;
    for (std::size_t i = 0; i < m_printers.size(); ++i) {
        if (m_printers[i]->viewPending()) {
            views.push_back(m_printers[i]->takeView(i));
        }
    }
    m_lastView = now;
    m_viewSink(std::move(views));
    return -1;
}

void PrinterServer::writeTo(std::uint64_t id, const Bytes& bytes) {
    for (const Socket& socket : m_sockets) {
        if (socket.id == id && !socket.listening) {
            WriteAll(socket.fd, bytes, !socket.serial);
            return;
        }
    }
}

void PrinterServer::deliverPrinterOutput() {
    for (const auto& printer : m_printers) {
        for (const PrintHold::Chunk& reply : printer->release()) {
            writeTo(reply.connection, reply.bytes);
        }
        const Bytes status = printer->takeStatusBack();
        if (!status.empty()) {
            writeTo(printer->statusBackConnection(), status);
        }
    }
}

bool PrinterServer::readable(const Socket& socket) const {
    return socket.listening || socket.configPort || !m_printers[socket.printer]->holdFull();
}

void PrinterServer::run() {
    constexpr std::size_t kFixed = 3;  // the stop pipe and the two control inputs
    for (;;) {
        deliverPrinterOutput();
        const int timeout = publishViews();
        std::vector<pollfd> fds;
        fds.push_back({m_stopPipe[0], POLLIN, 0});
        for (const ControlInput& input : m_controls) {
            fds.push_back({input.fd, POLLIN, 0});
        }
        for (const Socket& socket : m_sockets) {
            // A full print buffer leaves the bytes in the socket: the host's sends stall.
            fds.push_back({readable(socket) ? socket.fd : -1, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), timeout) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[0].revents != 0) {
            return;
        }
        for (std::size_t c = 0; c < 2; ++c) {
            if (fds[c + 1].revents != 0 && !readControl(m_controls[c])) {
                return;
            }
        }
        const std::size_t count = m_sockets.size();  // accepted ones join the next round
        std::vector<std::size_t> closed;
        for (std::size_t i = 0; i < count; ++i) {
            const short events = fds[i + kFixed].revents;
            if (events == 0) {
                continue;
            }
            Socket& socket = m_sockets[i];
            if (socket.listening) {
                accept(socket);
            } else if (socket.serial && (events & POLLHUP) && !(events & POLLIN)) {
                ::usleep(50 * 1000);  // no one has the terminal open: do not spin
            } else if (!serve(socket)) {
                closed.push_back(i);
            }
        }
        for (auto it = closed.rbegin(); it != closed.rend(); ++it) {
            ::close(m_sockets[*it].fd);
            m_sockets.erase(m_sockets.begin() + static_cast<std::ptrdiff_t>(*it));
        }
    }
}
