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
#include "tests/virtual_printer/printer_client.h"
#include "tools/virtual-printer/printer_server.h"
#include "tools/virtual-printer/printer_server_thread.h"
#include "tools/virtual-printer/virtual_printer_window.h"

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
