#include "tools/virtual-printer/escpos_interpreter.h"
#include "tools/virtual-printer/command_steps.h"

#include <QByteArray>
#include <algorithm>

#include "core/ansi_text.h"
#include "tools/virtual-printer/code_pages.h"

namespace {

using namespace command_steps;

constexpr std::uint8_t kDle = 0x10, kEsc = 0x1B, kFs = 0x1C, kGs = 0x1D, kUs = 0x1F;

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

EscPosInterpreter::EscPosInterpreter(PaperSink& sink, PrinterMemory& memory,
                                     const PrinterConditions& conditions)
    : m_sink(sink), m_memory(memory), m_conditions(conditions) {
    reset();
}

void EscPosInterpreter::feed(const std::uint8_t* data, std::size_t size) {
    if (m_skip > 0) {
        const std::size_t skipped = std::min(m_skip, size);
        m_skip -= skipped;
        data += skipped;
        size -= skipped;
    }
    m_pending.insert(m_pending.end(), data, data + size);
    std::size_t pos = 0;
    while (pos < m_pending.size()) {
        if (m_skip > 0) {
            const std::size_t skipped = std::min(m_skip, m_pending.size() - pos);
            m_skip -= skipped;
            pos += skipped;
            continue;
        }
        const Step step = parse(m_pending.data() + pos, m_pending.size() - pos);
        if (step.consumed == 0) {
            break;
        }
        pos += step.consumed;
        m_skip = step.skipAfter;
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(pos));
}

void EscPosInterpreter::flush() {
    if (!m_line.cells.empty()) {
        printLine(0);
    }
}

std::vector<PrinterEvent> EscPosInterpreter::takeEvents() {
    return std::exchange(m_events, {});
}

Bytes EscPosInterpreter::takeReply() {
    return std::exchange(m_reply, {});
}

void EscPosInterpreter::event(const QString& command, const QString& meaning,
                              const std::uint8_t* raw, std::size_t size) {
    m_events.push_back({command, meaning, Bytes(raw, raw + size)});
}

Step EscPosInterpreter::unknown(const std::uint8_t* p, std::size_t count) {
    event(QStringLiteral("unknown"), QStringLiteral("bytes not understood, skipped"), p, count);
    return Took(count);
}

void EscPosInterpreter::reset() {
    m_mode = Mode{};  // Chinese mode on: the printer starts in it and a reset returns to it
    m_mode.codePage = m_memory.defaultCodePage;
}

int EscPosInterpreter::cellWidth(bool fullWidth) const {
    const int base = m_mode.style.smallFont ? (fullWidth ? 17 : 9) : (fullWidth ? 24 : 12);
    return base * m_mode.style.widthScale;
}

void EscPosInterpreter::addCell(PrintCell cell, int width, const std::uint8_t* raw,
                                std::size_t rawSize) {
    if (m_lineWidth + width > m_memory.paperDots - m_mode.leftMargin && !m_line.cells.empty()) {
        printLine(0);  // the line is full: the printer wraps
    }
    m_line.cells.push_back(std::move(cell));
    m_lineWidth += width;
    m_lineRaw.insert(m_lineRaw.end(), raw, raw + rawSize);
}

void EscPosInterpreter::printLine(int feedAfter) {
    if (m_line.cells.empty()) {
        // A bit image already took its height of the line: bands printed with the line spacing
        // set to their height join without a gap.
        const int feed = std::max(0, m_mode.lineSpacing - m_imageOnLine) + feedAfter;
        if (feed > 0 || m_imageOnLine == 0) {
            m_sink.feed(feed);
        }
        m_imageOnLine = 0;
        return;
    }
    m_imageOnLine = 0;
    QString text;
    for (const PrintCell& cell : m_line.cells) {
        text += cell.text;
    }
    m_line.align = m_mode.align;
    m_line.leftMargin = m_mode.leftMargin;
    m_line.lineSpacing = m_mode.lineSpacing;
    m_sink.printLine(m_line);
    if (feedAfter > 0) {
        m_sink.feed(feedAfter);
    }
    event(QStringLiteral("text"), text, m_lineRaw.data(), m_lineRaw.size());
    m_line = PrintLine{};
    m_lineWidth = 0;
    m_lineRaw.clear();
}

void EscPosInterpreter::cut(bool partial, int feedBefore) {
    if (!m_line.cells.empty()) {
        printLine(0);
    }
    if (feedBefore > 0) {
        m_sink.feed(feedBefore);
    }
    m_sink.cut(partial);
}

Step EscPosInterpreter::parse(const std::uint8_t* p, std::size_t n) {
    switch (p[0]) {
        case 0x00:
        case 0x0D:
            return Took(1);  // NUL ends the program's sends; CR does nothing on this printer
        case 0x0A:
            printLine(0);
            return Took(1);
        case 0x0C:
            flush();
            return Took(1);
        case 0x09: {
            static const std::uint8_t kSpace = ' ';
            parseText(&kSpace, 1);  // a tab prints as one space
            return Took(1);
        }
        case 0x02:
            if (n < 3) {
                return kNeedMore;
            }
            if (p[1] == 0x03 && p[2] == 0x80) {
                if (n < 4) {
                    return kNeedMore;
                }
                event(QStringLiteral("print H"), QStringLiteral("impact printer: print the H line"),
                      p, 4);
                return Took(4);
            }
            if (p[1] == 0x04 && p[2] == 0x80) {
                if (n < 5) {
                    return kNeedMore;
                }
                event(QStringLiteral("set Delta"),
                      QStringLiteral("impact printer: Delta %1")
                          .arg(QString::number(p[3], 16).toUpper()),
                      p, 5);
                return Took(5);
            }
            return unknown(p, 1);
        case kDle:
            return parseDle(p, n);
        case kEsc:
            return parseEsc(p, n);
        case kFs:
            return parseFs(p, n);
        case kGs:
            return parseGs(p, n);
        case kUs:
            return parseSettings(p, n);
        default:
            break;
    }
    if (p[0] < 0x20 || p[0] == 0x7F) {
        return unknown(p, 1);
    }
    return parseText(p, n);
}

Step EscPosInterpreter::parseText(const std::uint8_t* p, std::size_t n) {
    PrintCell cell;
    cell.style = m_mode.style;
    if (m_mode.chinese && p[0] >= 0x81 && p[0] <= 0xFE) {
        if (n < 2) {
            return kNeedMore;
        }
        if (p[1] >= 0x40 && p[1] <= 0xFE && p[1] != 0x7F) {
            cell.text = FromAnsi(QByteArray(reinterpret_cast<const char*>(p), 2));
            cell.fullWidth = true;
            addCell(std::move(cell), cellWidth(true), p, 2);
            return Took(2);
        }
        cell.text = QStringLiteral("?");  // a lead byte without its second byte
        addCell(std::move(cell), cellWidth(false), p, 1);
        return Took(1);
    }
    cell.text = CodePageChar(m_mode.codePage, p[0]);
    addCell(std::move(cell), cellWidth(false), p, 1);
    return Took(1);
}

Step EscPosInterpreter::parseDle(const std::uint8_t* p, std::size_t n) {
    if (n < 2) {
        return kNeedMore;
    }
    if (p[1] == 0x04) {
        if (n < 3) {
            return kNeedMore;
        }
        const auto status = RealTimeStatus(m_conditions, p[2]);
        if (!status) {
            event(QStringLiteral("DLE EOT"),
                  QStringLiteral("status request %1: no such status, not answered").arg(p[2]), p,
                  3);
            return Took(3);
        }
        m_reply.push_back(*status);
        static const char* const kWhat[] = {"", "printer", "offline cause", "error cause",
                                            "paper sensor"};
        event(QStringLiteral("DLE EOT"),
              QStringLiteral("%1 status request, answered %2")
                  .arg(QLatin1String(kWhat[p[2]]), Hex(&*status, 1)),
              p, 3);
        return Took(3);
    }
    if (p[1] == 0x14) {
        if (n < 5) {
            return kNeedMore;
        }
        event(QStringLiteral("DLE DC4"),
              QStringLiteral("real-time request %1 (drawer pulse when 1)").arg(p[2]), p, 5);
        return Took(5);
    }
    return unknown(p, 2);
}

Step EscPosInterpreter::parseEsc(const std::uint8_t* p, std::size_t n) {
    if (n < 2) {
        return kNeedMore;
    }
    // Commands with one parameter byte, and the ones without any.
    const auto one = [&]() { return n >= 3; };
    switch (p[1]) {
        case '@':
            flush();
            reset();
            event(QStringLiteral("ESC @"), QStringLiteral("initialise"), p, 2);
            return Took(2);
        case 'J':
            if (!one()) {
                return kNeedMore;
            }
            printLine(p[2]);
            event(QStringLiteral("ESC J"), QStringLiteral("print and feed %1 dots").arg(p[2]), p,
                  3);
            return Took(3);
        case 'd':
            if (!one()) {
                return kNeedMore;
            }
            if (!m_line.cells.empty()) {
                printLine(0);
            }
            m_sink.feed(p[2] * m_mode.lineSpacing);
            event(QStringLiteral("ESC d"), QStringLiteral("print and feed %1 lines").arg(p[2]), p,
                  3);
            return Took(3);
        case 'a':
            if (!one()) {
                return kNeedMore;
            }
            m_mode.align = AlignOf(p[2]);
            event(QStringLiteral("ESC a"),
                  QStringLiteral("align %1").arg(QLatin1String(AlignWord(m_mode.align))), p, 3);
            return Took(3);
        case '!':
            if (!one()) {
                return kNeedMore;
            }
            m_mode.style.smallFont = p[2] & 0x01;
            m_mode.style.bold = p[2] & 0x08;
            m_mode.style.heightScale = (p[2] & 0x10) ? 2 : 1;
            m_mode.style.widthScale = (p[2] & 0x20) ? 2 : 1;
            m_mode.style.underline = (p[2] & 0x80) ? 1 : 0;
            event(QStringLiteral("ESC !"),
                  QStringLiteral("print mode %1: font %2, emphasis %3, double height %4, double "
                                 "width %5, underline %6")
                      .arg(Hex(p + 2, 1), m_mode.style.smallFont ? "B" : "A",
                           OnOffWord(m_mode.style.bold), OnOffWord(p[2] & 0x10),
                           OnOffWord(p[2] & 0x20), OnOffWord(p[2] & 0x80)),
                  p, 3);
            return Took(3);
        case 'E':
        case 'G':
            if (!one()) {
                return kNeedMore;
            }
            m_mode.style.bold = p[2] & 0x01;
            event(QStringLiteral("ESC %1").arg(QChar(p[1])),
                  QStringLiteral("emphasis %1").arg(OnOffWord(m_mode.style.bold)), p, 3);
            return Took(3);
        case '-':
            if (!one()) {
                return kNeedMore;
            }
            m_mode.style.underline = (p[2] == 2 || p[2] == '2') ? 2 : (p[2] == 1 || p[2] == '1');
            event(QStringLiteral("ESC -"),
                  QStringLiteral("underline %1 dots").arg(m_mode.style.underline), p, 3);
            return Took(3);
        case 'M':
            if (!one()) {
                return kNeedMore;
            }
            m_mode.style.smallFont = (p[2] == 1 || p[2] == '1');
            event(QStringLiteral("ESC M"),
                  QStringLiteral("font %1").arg(m_mode.style.smallFont ? "B" : "A"), p, 3);
            return Took(3);
        case 't':
            if (!one()) {
                return kNeedMore;
            }
            m_mode.codePage = p[2];
            event(QStringLiteral("ESC t"),
                  QStringLiteral("code page %1 (%2)").arg(p[2]).arg(CodePageName(p[2])), p, 3);
            return Took(3);
        case '2':
            m_mode.lineSpacing = 30;
            event(QStringLiteral("ESC 2"), QStringLiteral("default line spacing"), p, 2);
            return Took(2);
        case '3':
            if (!one()) {
                return kNeedMore;
            }
            m_mode.lineSpacing = p[2];
            event(QStringLiteral("ESC 3"), QStringLiteral("line spacing %1 dots").arg(p[2]), p, 3);
            return Took(3);
        case 'p':
            if (n < 5) {
                return kNeedMore;
            }
            event(QStringLiteral("ESC p"),
                  QStringLiteral("cash drawer pulse on pin %1: %2 ms on, %3 ms off")
                      .arg((p[2] & 1) ? 5 : 2)
                      .arg(p[3] * 2)
                      .arg(p[4] * 2),
                  p, 5);
            return Took(5);
        case 'v':
            if (!one()) {
                return kNeedMore;
            }
            {
                const Bytes reply = ConfigStatusReply(m_conditions);
                m_reply.insert(m_reply.end(), reply.begin(), reply.end());
                event(QStringLiteral("status request"),
                      QStringLiteral("status %1 answered").arg(Hex(reply.data(), reply.size())), p,
                      3);
            }
            return Took(3);
        case '*':
            return parseBitImage(p, n);
        case ' ':
        case 'R':
        case 'U':
        case 'V':
        case '{':
        case 'c':
        case 'r':
        case '%':
            if (p[1] == 'c') {
                if (n < 4) {
                    return kNeedMore;
                }
                event(QStringLiteral("ESC c"), QStringLiteral("panel or paper sensor setting"), p,
                      4);
                return Took(4);
            }
            if (!one()) {
                return kNeedMore;
            }
            event(QStringLiteral("ESC %1").arg(QChar(p[1])),
                  QStringLiteral("setting %1 accepted, not rendered").arg(p[2]), p, 3);
            return Took(3);
        case '$':
        case '\\':
            if (n < 4) {
                return kNeedMore;
            }
            event(QStringLiteral("ESC %1").arg(QChar(p[1])),
                  QStringLiteral("print position %1").arg(p[2] | (p[3] << 8)), p, 4);
            return Took(4);
        case 'D': {
            // Tab positions: up to 32 bytes ended by NUL.
            const std::size_t limit = std::min<std::size_t>(n, 2 + 33);
            for (std::size_t i = 2; i < limit; ++i) {
                if (p[i] == 0) {
                    event(QStringLiteral("ESC D"), QStringLiteral("tab positions"), p, i + 1);
                    return Took(i + 1);
                }
            }
            return n >= 2 + 33 ? unknown(p, 2) : kNeedMore;
        }
        case 'L':
        case 'S':
        case 'i':
        case 'm':
        case '<':
            event(QStringLiteral("ESC %1").arg(QChar(p[1])), QStringLiteral("accepted"), p, 2);
            return Took(2);
        default:
            return unknown(p, 2);
    }
}
