#include "tools/virtual-printer/escpos_interpreter.h"
#include "tools/virtual-printer/command_steps.h"

#include <QByteArray>
#include <algorithm>

#include "core/ansi_text.h"
#include "tools/virtual-printer/code_pages.h"
#include "tools/virtual-printer/command_table.h"
#include "tools/virtual-printer/text_style.h"

namespace {

using namespace command_steps;

constexpr std::uint8_t kDle = 0x10, kEsc = 0x1B, kFs = 0x1C, kGs = 0x1D;

}  // namespace

EscPosInterpreter::EscPosInterpreter(PaperSink& sink, PrinterMemory& memory,
                                     const PrinterConditions& conditions)
    : m_page(sink), m_sink(m_page), m_memory(memory), m_conditions(conditions) {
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
    m_mode = Mode{};
    // The printer starts in Chinese mode unless set otherwise, and a reset returns to that.
    m_mode.chinese = m_memory.startsInChinese;
    m_mode.codePage = m_memory.defaultCodePage;
    for (int stop = 96; stop < m_memory.paperDots; stop += 96) {
        m_mode.tabStops.push_back(stop);  // every eight characters of font A
    }
}

int EscPosInterpreter::cellWidth(bool fullWidth) const {
    return CellAdvance(PrintCell{{}, fullWidth, m_mode.style});
}

int EscPosInterpreter::lineHeight() const {
    return LineExtent(m_line).height();
}

void EscPosInterpreter::addCell(PrintCell cell, int width, const std::uint8_t* raw,
                                std::size_t rawSize) {
    if (m_lineWidth + width > lineRoom() && !m_line.cells.empty()) {
        printLine(0);  // the line is full: the printer wraps
    }
    if (m_line.cells.empty()) {
        m_line.upsideDown = m_mode.upsideDown;  // as set when the line began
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
    m_line.areaWidth = m_mode.areaWidth;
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

QString EscPosInterpreter::name() const {
    return m_row ? QString::fromLatin1(m_row->name) : QStringLiteral("unknown");
}

Step EscPosInterpreter::parse(const std::uint8_t* p, std::size_t n) {
    bool needMore = false;
    if (const CommandRow* row = FindCommand(p, n, &needMore)) {
        return run(*row, p, n);
    }
    if (needMore) {
        return kNeedMore;
    }
    if (p[0] == kDle || p[0] == kEsc || p[0] == kFs || p[0] == kGs) {
        return n < 2 ? kNeedMore : unknown(p, 2);
    }
    if (p[0] < 0x20 || p[0] == 0x7F) {
        return unknown(p, 1);
    }
    return parseText(p, n);
}

Step EscPosInterpreter::run(const CommandRow& row, const std::uint8_t* p, std::size_t n) {
    m_row = &row;
    if (row.shape.kind == ParamKind::Parsed) {
        return (this->*row.parse)(p, n);
    }
    const Extent extent = MeasureCommand(row.shape, row.prefix.size(), p, n);
    switch (extent.state) {
        case Extent::NeedMore:
            return kNeedMore;
        case Extent::Invalid:
            return unknown(p, std::min(extent.header, n));
        case Extent::Known:
            break;
    }
    const std::size_t limit = extent.limit != 0 ? extent.limit
                              : row.limit != 0  ? row.limit
                                                : kMaxCommandBytes;
    if (extent.total > limit) {
        // Refused at its header, as a printer with that little memory would: nothing of it is
        // kept, and its data is skipped as it comes.
        event(name(),
              QStringLiteral("declares %1 bytes, more than the printer holds (%2): refused, "
                             "its data skipped")
                  .arg(extent.total)
                  .arg(limit),
              p, std::min(extent.header, n));
        return {extent.header, extent.total - extent.header};
    }
    if (n < extent.total) {
        return kNeedMore;
    }
    (this->*row.handle)(p, extent.total);
    return Took(extent.total);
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
