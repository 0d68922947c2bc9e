#include "netadmin/status_poll.h"

#include <chrono>
#include <utility>

#include "core/program_state.h"
#include "link/tcp_connection.h"
#include "netadmin/net_monitor.h"

using namespace std::chrono_literals;

LampStates StatusPoll::lamps() const {
    if (!connected) {
        return AllLamps(Lamp::Black);
    }
    if (!status) {
        LampStates silent = AllLamps(Lamp::Black);
        silent[kLampOnline] = Lamp::Red;
        return silent;
    }
    return LampsForStatus(*status);
}

StatusPoll PollPrinterStatus(std::uint32_t printerIp, const CancelSignal* stop) {
    TcpConnection connection(stop);
    if (!connection.connected(MakeSocketAddress(kConfigPort, printerIp), timeval{1, 0})) {
        return StatusPoll{};
    }
    return PollConnectedPrinter(std::move(connection), stop);
}

StatusPoll PollConnectedPrinter(TcpConnection connection, const CancelSignal* stop) {
    StatusPoll poll;
    poll.connected = true;
    const Bytes request = StatusRequest();
    for (int i = 0; i < NetMonitor::kEmptyReceivesBeforeReconnect && !poll.status; ++i) {
        if (!connection.send(request) || !SleepUnlessCancelled(100ms, stop)) {
            break;
        }
        std::uint8_t reply[NetMonitor::kReplyBufferSize] = {};
        const int received = connection.receive(reply, NetMonitor::kReplyBufferSize);
        if (received > 0) {
            poll.status = StatusValue(reply, received);
        } else if (!SleepUnlessCancelled(200ms, stop)) {
            break;
        }
    }
    return poll;
}
