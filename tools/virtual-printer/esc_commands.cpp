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

void EscPosInterpreter::formFeed(const std::uint8_t* p, std::size_t length) {
    flush();
    if (m_page.active()) {
        printPage(p, length);
    }
}

void EscPosInterpreter::tab(const std::uint8_t* p, std::size_t length) {
    // To the next tab stop on the line; with none further on, a tab does nothing.
    const auto next = std::upper_bound(m_mode.tabStops.begin(), m_mode.tabStops.end(), m_lineWidth);
    if (next != m_mode.tabStops.end() && *next <= lineRoom()) {
        advanceTo(*next, p, length);
    }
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
    if (!m_answerRealTime) {
        return;  // answered as it arrived
    }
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
    if (!m_answerRealTime) {
        return;  // logged as it arrived
    }
    event(name(),
          p[1] == 0x05 ? QStringLiteral("real-time request %1").arg(p[2])
                       : QStringLiteral("real-time request %1 (drawer pulse when 1)").arg(p[2]),
          p, length);
}

void EscPosInterpreter::initialise(const std::uint8_t* p, std::size_t length) {
    if (!m_page.active()) {
        flush();
    }
    dropLine();
    m_page.leave();
    m_downloaded = QImage();
    m_page.resetLayout();
    reset();
    event(name(), QStringLiteral("initialise"), p, length);
}

void EscPosInterpreter::printAndFeed(const std::uint8_t* p, std::size_t length) {
    if (p[1] == 'J') {
        // The paper moves n dots in all from the top of the line (not a line spacing more):
        // the line's characters or the bit images already printed on it took part of that.
        int taken = m_imageOnLine;
        if (!m_line.cells.empty()) {
            taken = lineHeight();
            const int spacing = std::exchange(m_mode.lineSpacing, 0);
            printLine(0);
            m_mode.lineSpacing = spacing;
        }
        m_imageOnLine = 0;
        if (p[2] > taken) {
            m_sink.feed(p[2] - taken);
        }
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
    m_mode.style.font = p[2] & 0x01;
    m_mode.style.bold = p[2] & 0x08;
    m_mode.style.heightScale = (p[2] & 0x10) ? 2 : 1;
    m_mode.style.widthScale = (p[2] & 0x20) ? 2 : 1;
    m_mode.style.underline = (p[2] & 0x80) ? 1 : 0;
    event(name(),
          QStringLiteral("print mode %1: font %2, emphasis %3, double height %4, double "
                         "width %5, underline %6")
              .arg(Hex(p + 2, 1), m_mode.style.font ? "B" : "A", OnOffWord(m_mode.style.bold),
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
    const int font = p[2] >= '0' ? p[2] - '0' : p[2];
    m_mode.style.font = font == 1 || font == 2 ? font : 0;
    event(name(), QStringLiteral("font %1").arg(QChar('A' + m_mode.style.font)), p, length);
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
    if (target <= lineRoom()) {
        advanceTo(target, p, length);
    }
    event(name(), QStringLiteral("print position %1").arg(target), p, length);
}

void EscPosInterpreter::advanceTo(int target, const std::uint8_t* raw, std::size_t size) {
    if (target > m_lineWidth) {
        if (m_line.cells.empty()) {
            m_line.upsideDown = m_mode.upsideDown;
        }
        PrintCell gap{QStringLiteral(" "), false, m_mode.style, target - m_lineWidth};
        m_line.cells.push_back(std::move(gap));
        m_lineRaw.insert(m_lineRaw.end(), raw, raw + size);
        m_lineWidth = target;
    }
}

void EscPosInterpreter::tabPositions(const std::uint8_t* p, std::size_t length) {
    // Columns counted in characters of the current size, ascending; a column not after the
    // one before ends the list. None at all: tabs do nothing.
    const int column = cellWidth(false);
    m_mode.tabStops.clear();
    QStringList columns;
    for (std::size_t i = 2; i + 1 < length; ++i) {
        if (!columns.isEmpty() && p[i] <= p[i - 1]) {
            break;
        }
        m_mode.tabStops.push_back(p[i] * column);
        columns << QString::number(p[i]);
    }
    event(name(),
          QStringLiteral("tab positions at columns %1")
              .arg(columns.isEmpty() ? QStringLiteral("none") : columns.join(QLatin1Char(' '))),
          p, length);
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
