// The text styles and line layout beyond the basic print modes: double strike, italic, upside
// down, turned characters, right spacing and the print area's width.

#include <algorithm>

#include "tools/virtual-printer/command_steps.h"
#include "tools/virtual-printer/command_table.h"
#include "tools/virtual-printer/escpos_interpreter.h"

namespace {

using namespace command_steps;

QString OnOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

}  // namespace

void EscPosInterpreter::doubleStrike(const std::uint8_t* p, std::size_t length) {
    m_mode.style.doubleStrike = p[2] & 0x01;
    event(name(), QStringLiteral("double strike %1").arg(OnOff(m_mode.style.doubleStrike)), p,
          length);
}

void EscPosInterpreter::italic(const std::uint8_t* p, std::size_t length) {
    // ESC 4 n sets it by bit 0 of n, ESC 5 clears it.
    m_mode.style.italic = p[1] == '4' && (p[2] & 0x01);
    event(name(), QStringLiteral("italic %1").arg(OnOff(m_mode.style.italic)), p, length);
}

void EscPosInterpreter::upsideDown(const std::uint8_t* p, std::size_t length) {
    m_mode.upsideDown = p[2] & 0x01;
    event(name(), QStringLiteral("upside-down printing %1").arg(OnOff(m_mode.upsideDown)), p,
          length);
}

void EscPosInterpreter::rotation(const std::uint8_t* p, std::size_t length) {
    const int n = p[2] >= '0' ? p[2] - '0' : p[2];
    m_mode.style.rotated = n == 1 || n == 2;
    event(name(), QStringLiteral("90 degree rotation %1").arg(OnOff(m_mode.style.rotated)), p,
          length);
}

void EscPosInterpreter::rightSpacing(const std::uint8_t* p, std::size_t length) {
    m_mode.style.rightSpacing = p[2];
    event(name(), QStringLiteral("right spacing %1 dots").arg(p[2]), p, length);
}

void EscPosInterpreter::areaWidth(const std::uint8_t* p, std::size_t length) {
    // At least one character of font A fits, whatever was asked.
    m_mode.areaWidth = std::clamp(Word(p + 2), 12, m_memory.paperDots);
    event(name(), QStringLiteral("print area width %1").arg(Word(p + 2)), p, length);
}

int EscPosInterpreter::lineRoom() const {
    const int room = m_memory.paperDots - m_mode.leftMargin;
    return m_mode.areaWidth > 0 ? std::min(room, m_mode.areaWidth) : room;
}
