// GS a: automatic status back switched on for some conditions (sent at once) or off.

#include "tools/virtual-printer/command_steps.h"
#include "tools/virtual-printer/command_table.h"
#include "tools/virtual-printer/escpos_interpreter.h"
#include "tools/virtual-printer/status_back.h"

namespace {

using namespace command_steps;

}  // namespace

void EscPosInterpreter::statusBack(const std::uint8_t* p, std::size_t length) {
    m_memory.statusBackMask = p[2] & 0x0F;
    m_memory.statusBackSet = true;
    if (m_memory.statusBackMask == 0) {
        event(name(), QStringLiteral("automatic status back off"), p, length);
        return;
    }
    const Bytes status = AutomaticStatus(m_conditions);
    m_reply.insert(m_reply.end(), status.begin(), status.end());
    event(name(),
          QStringLiteral("automatic status back on for %1, answered %2")
              .arg(Hex(p + 2, 1), Hex(status.data(), status.size())),
          p, length);
}
