// Page mode: ESC L starts a page, ESC W and ESC T give its area and direction, GS $ and GS \ the
// vertical position; FF prints it and returns to standard mode, ESC FF prints it and stays,
// CAN empties it, ESC S leaves it unprinted.

#include <QStringList>

#include "tools/virtual-printer/command_steps.h"
#include "tools/virtual-printer/command_table.h"
#include "tools/virtual-printer/escpos_interpreter.h"

namespace {

using namespace command_steps;

const char* const kDirections[] = {
    "left to right from the top left", "bottom to top from the bottom left",
    "right to left from the bottom right", "top to bottom from the top right"};

}  // namespace

void EscPosInterpreter::pageMode(const std::uint8_t* p, std::size_t length) {
    if (p[1] == 'L') {
        if (!m_page.active()) {
            flush();
            m_page.enter(m_memory.paperDots);
        }
        event(name(), QStringLiteral("page mode"), p, length);
        return;
    }
    if (m_page.active()) {
        // What waits on the line goes with the page.
        dropLine();
        m_page.leave();
    }
    event(name(), QStringLiteral("standard mode"), p, length);
}

void EscPosInterpreter::printArea(const std::uint8_t* p, std::size_t length) {
    if (m_page.active()) {
        flush();  // what waits on the line is placed in the area it was begun in
    }
    m_page.setArea(Word(p + 2), Word(p + 4), Word(p + 6), Word(p + 8), m_memory.paperDots);
    const Page& page = m_page.page();
    event(name(),
          QStringLiteral("page area %1 x %2 dots at %3, %4")
              .arg(page.width)
              .arg(page.height)
              .arg(page.x)
              .arg(page.y),
          p, length);
}

void EscPosInterpreter::printDirection(const std::uint8_t* p, std::size_t length) {
    const int n = (p[2] >= '0' ? p[2] - '0' : p[2]) & 3;
    if (m_page.active()) {
        flush();  // what waits on the line keeps the direction it was begun in
    }
    m_page.setDirection(n);
    event(name(), QStringLiteral("page direction %1").arg(QLatin1String(kDirections[n])), p,
          length);
}

void EscPosInterpreter::verticalPosition(const std::uint8_t* p, std::size_t length) {
    if (!m_page.active()) {
        event(name(), QStringLiteral("vertical position, only in page mode: ignored"), p, length);
        return;
    }
    flush();  // what waits on the line stays where it was begun
    if (p[1] == '$') {
        m_page.setVertical(Word(p + 2));
    } else {
        m_page.moveVertical(static_cast<std::int16_t>(Word(p + 2)));
    }
    event(name(),
          QStringLiteral("vertical position %1%2")
              .arg(p[1] == '$' ? QString() : QStringLiteral("by "))
              .arg(p[1] == '$' ? Word(p + 2) : static_cast<std::int16_t>(Word(p + 2))),
          p, length);
}

void EscPosInterpreter::printPage(const std::uint8_t* p, std::size_t length) {
    if (!m_page.active()) {
        if (p[0] == 0x1B) {
            event(name(), QStringLiteral("print page, only in page mode: ignored"), p, length);
        }
        return;
    }
    flush();
    m_page.print();
    event(name(), QStringLiteral("print the page, %1 placed").arg(m_page.page().placements.size()),
          p, length);
    if (p[0] == 0x0C) {
        m_page.leave();  // FF ends page mode; ESC FF keeps the page for more
    }
}

void EscPosInterpreter::dropLine() {
    m_line = PrintLine{};
    m_lineWidth = 0;
    m_lineRaw.clear();
}

void EscPosInterpreter::cancelPage(const std::uint8_t* p, std::size_t length) {
    // Outside page mode CAN does nothing.
    if (m_page.active()) {
        dropLine();
        m_page.clear();
        event(name(), QStringLiteral("page emptied"), p, length);
    }
}
