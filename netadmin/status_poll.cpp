#include "netadmin/status_poll.h"

#include <chrono>
#include <thread>

#include "core/program_state.h"
#include "link/net_socket.h"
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

StatusPoll PollPrinterStatus(std::uint32_t printerIp) {
    SOCKET sock = INVALID_SOCKET;
    if (NetConnect(sock, MakeSocketAddress(kConfigPort, printerIp), timeval{1, 0}) !=
        net_connect::kConnected) {
        return StatusPoll{};
    }
    return PollConnectedPrinter(sock);
}

StatusPoll PollConnectedPrinter(int connected) {
    SOCKET sock = connected;
    StatusPoll poll;
    poll.connected = true;
    const Bytes request = StatusRequest();
    for (int i = 0; i < NetMonitor::kEmptyReceivesBeforeReconnect && !poll.status; ++i) {
        if (NetSend(sock, request.data(), static_cast<std::int64_t>(request.size())) < 0) {
            break;
        }
        std::this_thread::sleep_for(100ms);
        std::uint8_t reply[NetMonitor::kReplyBufferSize] = {};
        const int received = NetRecv(sock, reply, NetMonitor::kReplyBufferSize);
        if (received > 0) {
            poll.status = StatusValue(reply, received);
        } else {
            std::this_thread::sleep_for(200ms);
        }
    }
    NetClose(sock);
    return poll;
}
