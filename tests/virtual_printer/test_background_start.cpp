// The virtual printer started as a background job of a terminal ("... &") while the user types
// on that terminal: it must go on serving, not stop waiting for terminal input.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QTemporaryDir>

#include "core/dotted_quad.h"
#include "tests/support/loopback_address.h"
#include "tests/virtual_printer/virtual_printer_run.h"
#include "tests/virtual_printer/window_rig.h"

namespace {

// What the terminal shows until `text` appears, or five seconds have passed.
QByteArray ReadUntil(int master, const QByteArray& text) {
    QByteArray seen;
    for (int i = 0; i < 50 && !seen.contains(text); ++i) {
        pollfd in{master, POLLIN, 0};
        if (::poll(&in, 1, 100) > 0) {
            char buffer[512];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0) {
                seen.append(buffer, n);
            }
        }
    }
    return seen;
}

TEST(VirtualPrinterInTheBackground, KeepsServingWhileItsTerminalIsTyped) {
    LoopbackBinding binding = BindFreeLoopbackAddress({9100, 4000}, false);
    for (const int fd : binding.sockets) {
        ::close(fd);
    }
    QTemporaryDir out;
    const QByteArray exe = BinPath("tarnwick-virtual-printer").toLocal8Bit();
    const QByteArray address = DottedQuad(binding.hostAddress).toLatin1();
    const QByteArray folder = out.path().toLocal8Bit();
    int master = -1;
    const pid_t session = ::forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(session, 0);
    if (session == 0) {
        // The shell's place: the session leader, with the printer as a background job.
        const pid_t job = ::fork();
        if (job == 0) {
            ::setpgid(0, 0);
            ::execl(exe.constData(), exe.constData(), "--listen", address.constData(), "--out",
                    folder.constData(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setpgid(job, job);
        char line[32];
        const int length = std::snprintf(line, sizeof line, "job %d\n", job);
        [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, line, length);
        int status = 0;
        ::waitpid(job, &status, WUNTRACED);
        if (WIFSTOPPED(status)) {
            ::kill(job, SIGKILL);
            ::_exit(3);
        }
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 4);
    }
    const QByteArray started = ReadUntil(master, "ready");
    ASSERT_TRUE(started.contains("ready")) << started.constData();
    const qsizetype at = started.indexOf("job ");
    const pid_t job = started.mid(at + 4, started.indexOf('\n', at) - at - 4).trimmed().toInt();
    ASSERT_GT(job, 0);

    ASSERT_EQ(::write(master, "state\n", 6), 6);  // typed while the printer is in the background
    EXPECT_TRUE(ReadUntil(master, "control lines are off").contains("control lines are off"));
    PrinterClient client(binding.hostAddress, 9100);
    ASSERT_TRUE(client.connected());
    EXPECT_EQ(client.askUntil({0x10, 0x04, 0x01}, {0x12}), Bytes{0x12});

    ::kill(job, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(session, &status, 0), session);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);  // 3: the printer was stopped by its terminal
    ::close(master);
}

}  // namespace
