#include "netadmin/connection_test.h"

#include <QProcess>

#include "core/dotted_quad.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "link/tcp_connection.h"
#include "netadmin/net_admin_messages.h"

using namespace net_admin_messages;

bool ConnectTest(LinkManager& links, std::uint32_t printerIp) {
    const bool connected = TcpConnection().connected(MakeSocketAddress(kPrintPort, printerIp),
                                                     links.settings().netTimeout);
    links.setStatus(Text(connected ? kConnectOk : kConnectFails, links.chinese()));
    return connected;
}

std::vector<QStringList> PingCommands(const QString& address) {
    const QString ping = QStringLiteral("ping");
    return {
        {QStringLiteral("x-terminal-emulator"), QStringLiteral("-e"), ping, address},
        {QStringLiteral("gnome-terminal"), QStringLiteral("--"), ping, address},
        {QStringLiteral("konsole"), QStringLiteral("-e"), ping, address},
        {QStringLiteral("xfce4-terminal"), QStringLiteral("-x"), ping, address},
        {QStringLiteral("xterm"), QStringLiteral("-e"), ping, address},
    };
}

bool StartPing(std::uint32_t printerIp) {
    for (QStringList command : PingCommands(DottedQuad(printerIp))) {
        const QString program = command.takeFirst();
        if (QProcess::startDetached(program, command)) {
            return true;
        }
    }
    return false;
}

QString PingUnavailableText(std::uint32_t printerIp, bool chinese) {
    const QString address = DottedQuad(printerIp);
    QStringList tried;
    for (const QStringList& command : PingCommands(address)) {
        tried << command.front();
    }
    return Text(kPingNoTerminal, chinese).arg(tried.join(QStringLiteral(", ")), address);
}
