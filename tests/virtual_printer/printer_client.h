#pragma once

// A plain TCP client of a virtual printer's port, as a point-of-sale program would be.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "core/bytes.h"

// One TCP connection to a printer's port.
class PrinterClient {
public:
    // Replies are waited for up to `replyWait` seconds.
    PrinterClient(std::uint32_t address, std::uint16_t port, int replyWait = 2) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(port);
        where.sin_addr.s_addr = htonl(address);
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0;
        const timeval wait{replyWait, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~PrinterClient() { ::close(m_fd); }
    PrinterClient(const PrinterClient&) = delete;
    PrinterClient& operator=(const PrinterClient&) = delete;

    bool connected() const { return m_connected; }
    int fd() const { return m_fd; }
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
    // Up to `count` bytes, what arrives within the reply wait.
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
