#pragma once

// The virtual printer's window in this process, headless, with its server on a thread of its
// own as the program runs them: printers on free loopback addresses, a pipe standing in for
// standard input, and a plain TCP client.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <vector>

#include "core/bytes.h"
#include "core/dotted_quad.h"
#include "tests/support/loopback_address.h"
#include "tools/virtual-printer/printer_server.h"
#include "tools/virtual-printer/printer_server_thread.h"
#include "tools/virtual-printer/virtual_printer_window.h"

// One TCP connection to a printer's port.
class PrinterClient {
public:
    PrinterClient(std::uint32_t address, std::uint16_t port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(port);
        where.sin_addr.s_addr = htonl(address);
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0;
        const timeval wait{2, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~PrinterClient() { ::close(m_fd); }
    PrinterClient(const PrinterClient&) = delete;
    PrinterClient& operator=(const PrinterClient&) = delete;

    bool connected() const { return m_connected; }
    bool send(const Bytes& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Up to `count` bytes, what arrives within two seconds.
    Bytes receive(std::size_t count) {
        Bytes bytes;
        while (bytes.size() < count) {
            std::uint8_t buffer[64];
            const ssize_t n =
                ::recv(m_fd, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
            if (n <= 0) {
                break;
            }
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }
    // The request's reply, asked again until it is `expected` or five seconds have passed (a
    // condition changes once the server has read its control line).
    Bytes askUntil(const Bytes& request, const Bytes& expected) {
        Bytes reply;
        for (int i = 0; i < 50; ++i) {
            if (!send(request)) {
                break;
            }
            reply = receive(expected.size());
            if (reply == expected) {
                break;
            }
            ::usleep(100 * 1000);
        }
        return reply;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

class VirtualPrinterWindowRig : public testing::Test {
protected:
    void start(int count = 1) {
        QStringList names;
        for (int i = 0; i < count; ++i) {
            LoopbackBinding binding = BindFreeLoopbackAddress({9100, 4000}, false);
            for (const int fd : binding.sockets) {
                ::close(fd);
            }
            m_addresses.push_back(binding.hostAddress);
            names << DottedQuad(binding.hostAddress);
            m_printers.push_back(std::make_unique<VirtualPrinter>(
                names.back(), 576, QDir(m_out.path()).filePath(names.back())));
        }
        m_server = std::make_unique<PrinterServer>(m_printers);
        QString error;
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(m_server->listen(i, m_addresses[i], 9100, false, &error) &&
                        m_server->listen(i, m_addresses[i], 4000, true, &error))
                << error.toStdString();
        }
        ASSERT_EQ(::pipe2(m_stdin, O_CLOEXEC), 0);
        m_server->setControlInput(m_stdin[0]);
        window = std::make_unique<VirtualPrinterWindow>(names, 576, m_server->controlPipe());
        m_server->setViewSink(
            [this](std::vector<PrinterView> views) {
                ++viewsHandedOver;
                QMetaObject::invokeMethod(
                    window.get(),
                    [this, views = std::move(views)] {
                        for (const PrinterView& view : views) {
                            window->showView(view);
                        }
                    },
                    Qt::QueuedConnection);
            },
            std::chrono::milliseconds(100));
        m_thread = std::make_unique<PrinterServerThread>(*m_server, nullptr);
        window->show();
    }

    void TearDown() override {
        m_thread.reset();
        window.reset();
        m_server.reset();
        m_printers.clear();
        for (const int fd : m_stdin) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    // A line as if typed on the virtual printer's standard input.
    void type(const QByteArray& line) {
        ASSERT_EQ(::write(m_stdin[1], line.constData(), static_cast<std::size_t>(line.size())),
                  line.size());
    }

    std::uint32_t address(int i = 0) const { return m_addresses[static_cast<std::size_t>(i)]; }
    QString folder(int i = 0) const { return QDir(m_out.path()).filePath(DottedQuad(address(i))); }

    std::unique_ptr<VirtualPrinterWindow> window;
    std::atomic<int> viewsHandedOver{0};

private:
    QTemporaryDir m_out;
    std::vector<std::uint32_t> m_addresses;
    std::vector<std::unique_ptr<VirtualPrinter>> m_printers;
    std::unique_ptr<PrinterServer> m_server;
    std::unique_ptr<PrinterServerThread> m_thread;
    int m_stdin[2] = {-1, -1};
};
