// Commands whose effect depends on the printer model: the second colour of ESC r.

#include "tools/virtual-printer/command_steps.h"
#include "tools/virtual-printer/command_table.h"
#include "tools/virtual-printer/escpos_interpreter.h"
#include "tools/virtual-printer/model_profile.h"

void EscPosInterpreter::printColour(const std::uint8_t* p, std::size_t length) {
    if (!ProfileForPaper(m_memory.paperDots).twoColour) {
        event(name(), QStringLiteral("print colour %1: one colour on this model, taken").arg(p[2]),
              p, length);
        return;
    }
    m_mode.style.red = p[2] == 1 || p[2] == '1';
    event(name(),
          QStringLiteral("print colour %1")
              .arg(m_mode.style.red ? QStringLiteral("red") : QStringLiteral("black")),
          p, length);
}
