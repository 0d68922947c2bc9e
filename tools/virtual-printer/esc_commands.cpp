// The single-byte, real-time (DLE) and ESC commands of the interpreter. Each handler gets a
// whole command, measured by the command table.

#include <QByteArray>
#include <algorithm>
#include <utility>

#include "tools/virtual-printer/code_pages.h"
#include "tools/virtual-printer/command_steps.h"
#include "tools/virtual-printer/command_table.h"
#include "tools/virtual-printer/escpos_interpreter.h"

namespace {

using namespace command_steps;

Align AlignOf(std::uint8_t n) {
    switch (n) {
        case 1:
        case '1':
            return Align::Centre;
        case 2:
        case '2':
            return Align::Right;
        default:
            return Align::Left;
    }
}

const char* AlignWord(Align align) {
    switch (align) {
        case Align::Centre:
            return "centre";
        case Align::Right:
            return "right";
        case Align::Left:
            break;
    }
    return "left";
}

QString OnOffWord(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

}  // namespace

void EscPosInterpreter::ignore(const std::uint8_t*, std::size_t) {
    // NUL ends the program's sends; CR and CAN do nothing in standard mode.
}

void EscPosInterpreter::lineFeed(const std::uint8_t*, std::size_t) {
    printLine(0);
}

void EscPosInterpreter::formFeed(const std::uint8_t*, std::size_t) {
    flush();
}

void EscPosInterpreter::tab(const std::uint8_t*, std::size_t) {
    static const std::uint8_t kSpace = ' ';
    parseText(&kSpace, 1);  // a tab prints as one space
}

void EscPosInterpreter::impactCommand(const std::uint8_t* p, std::size_t length) {
    if (p[1] == 0x03) {
        event(name(), QStringLiteral("impact printer: print the H line"), p, length);
    } else {
        event(name(),
              QStringLiteral("impact printer: Delta %1").arg(QString::number(p[3], 16).toUpper()),
              p, length);
    }
}

void EscPosInterpreter::realTimeStatus(const std::uint8_t* p, std::size_t length) {
    const auto status = RealTimeStatus(m_conditions, p[2]);
    if (!status) {
        event(name(), QStringLiteral("status request %1: no such status, not answered").arg(p[2]),
              p, length);
        return;
    }
    m_reply.push_back(*status);
    static const char* const kWhat[] = {"", "printer", "offline cause", "error cause",
                                        "paper sensor"};
    event(name(),
          QStringLiteral("%1 status request, answered %2")
              .arg(QLatin1String(kWhat[p[2]]), Hex(&*status, 1)),
          p, length);
}

void EscPosInterpreter::realTimeRequest(const std::uint8_t* p, std::size_t length) {
    event(name(),
          p[1] == 0x05 ? QStringLiteral("real-time request %1").arg(p[2])
                       : QStringLiteral("real-time request %1 (drawer pulse when 1)").arg(p[2]),
          p, length);
}

void EscPosInterpreter::initialise(const std::uint8_t* p, std::size_t length) {
    flush();
    reset();
    event(name(), QStringLiteral("initialise"), p, length);
}

void EscPosInterpreter::printAndFeed(const std::uint8_t* p, std::size_t length) {
    if (p[1] == 'J') {
        printLine(p[2]);
        event(name(), QStringLiteral("print and feed %1 dots").arg(p[2]), p, length);
        return;
    }
    if (!m_line.cells.empty()) {
        printLine(0);
    }
    m_sink.feed(p[2] * m_mode.lineSpacing);
    event(name(), QStringLiteral("print and feed %1 lines").arg(p[2]), p, length);
}

void EscPosInterpreter::align(const std::uint8_t* p, std::size_t length) {
    m_mode.align = AlignOf(p[2]);
    event(name(), QStringLiteral("align %1").arg(QLatin1String(AlignWord(m_mode.align))), p,
          length);
}

void EscPosInterpreter::printMode(const std::uint8_t* p, std::size_t length) {
    m_mode.style.smallFont = p[2] & 0x01;
    m_mode.style.bold = p[2] & 0x08;
    m_mode.style.heightScale = (p[2] & 0x10) ? 2 : 1;
    m_mode.style.widthScale = (p[2] & 0x20) ? 2 : 1;
    m_mode.style.underline = (p[2] & 0x80) ? 1 : 0;
    event(name(),
          QStringLiteral("print mode %1: font %2, emphasis %3, double height %4, double "
                         "width %5, underline %6")
              .arg(Hex(p + 2, 1), m_mode.style.smallFont ? "B" : "A", OnOffWord(m_mode.style.bold),
                   OnOffWord(p[2] & 0x10), OnOffWord(p[2] & 0x20), OnOffWord(p[2] & 0x80)),
          p, length);
}

void EscPosInterpreter::emphasis(const std::uint8_t* p, std::size_t length) {
    m_mode.style.bold = p[2] & 0x01;
    event(name(), QStringLiteral("emphasis %1").arg(OnOffWord(m_mode.style.bold)), p, length);
}

void EscPosInterpreter::underline(const std::uint8_t* p, std::size_t length) {
    m_mode.style.underline = (p[2] == 2 || p[2] == '2') ? 2 : (p[2] == 1 || p[2] == '1');
    event(name(), QStringLiteral("underline %1 dots").arg(m_mode.style.underline), p, length);
}

void EscPosInterpreter::font(const std::uint8_t* p, std::size_t length) {
    m_mode.style.smallFont = (p[2] == 1 || p[2] == '1');
    event(name(), QStringLiteral("font %1").arg(m_mode.style.smallFont ? "B" : "A"), p, length);
}

void EscPosInterpreter::codePage(const std::uint8_t* p, std::size_t length) {
    m_mode.codePage = p[2];
    // A client choosing a single-byte page means its letters, not GBK, whether or not it ever
    // sends FS . (most outside encoders do not).
    const bool wasChinese = std::exchange(m_mode.chinese, false);
    event(name(),
          QStringLiteral("code page %1 (%2)%3")
              .arg(p[2])
              .arg(CodePageName(p[2]))
              .arg(wasChinese ? QStringLiteral(", Chinese mode off") : QString()),
          p, length);
}

void EscPosInterpreter::lineSpacing(const std::uint8_t* p, std::size_t length) {
    if (p[1] == '2') {
        m_mode.lineSpacing = 30;
        event(name(), QStringLiteral("default line spacing"), p, length);
        return;
    }
    m_mode.lineSpacing = p[2];
    event(name(), QStringLiteral("line spacing %1 dots").arg(p[2]), p, length);
}

void EscPosInterpreter::drawerPulse(const std::uint8_t* p, std::size_t length) {
    event(name(),
          QStringLiteral("cash drawer pulse on pin %1: %2 ms on, %3 ms off")
              .arg((p[2] & 1) ? 5 : 2)
              .arg(p[3] * 2)
              .arg(p[4] * 2),
          p, length);
}

void EscPosInterpreter::configStatus(const std::uint8_t* p, std::size_t length) {
    const Bytes reply = ConfigStatusReply(m_conditions);
    m_reply.insert(m_reply.end(), reply.begin(), reply.end());
    event(QStringLiteral("status request"),
          QStringLiteral("status %1 answered").arg(Hex(reply.data(), reply.size())), p, length);
}

void EscPosInterpreter::position(const std::uint8_t* p, std::size_t length) {
    // ESC $ from the start of the line, ESC \ from where printing is (a signed move).
    const int target =
        p[1] == '$' ? Word(p + 2) : m_lineWidth + static_cast<std::int16_t>(Word(p + 2));
    const int room = m_memory.paperDots - m_mode.leftMargin;
    if (target > m_lineWidth && target <= room) {
        PrintCell gap{QStringLiteral(" "), false, m_mode.style, target - m_lineWidth};
        m_line.cells.push_back(std::move(gap));
        m_lineRaw.insert(m_lineRaw.end(), p, p + length);
        m_lineWidth = target;
    }
    event(name(), QStringLiteral("print position %1").arg(target), p, length);
}

void EscPosInterpreter::tabPositions(const std::uint8_t* p, std::size_t length) {
    event(name(), QStringLiteral("tab positions"), p, length);
}

void EscPosInterpreter::accepted(const std::uint8_t* p, std::size_t length) {
    const std::size_t prefix = m_row->prefix.size();
    event(name(),
          length > prefix ? QStringLiteral("setting %1 accepted, not rendered").arg(p[prefix])
                          : QStringLiteral("accepted"),
          p, std::min<std::size_t>(length, 16));
}

void EscPosInterpreter::skipped(const std::uint8_t* p, std::size_t length) {
    event(QStringLiteral("%1 %2").arg(name(), QChar(p[2])),
          QStringLiteral("function with %1 parameter bytes, skipped")
              .arg(length - (m_row->shape.kind == ParamKind::Word32 ? 7 : 5)),
          p, std::min<std::size_t>(length, 16));
}
