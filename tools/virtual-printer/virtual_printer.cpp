#include "tools/virtual-printer/virtual_printer.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <map>

#include "tools/virtual-printer/nv_graphics_store.h"
#include "tools/virtual-printer/receipt_png.h"
#include "tools/virtual-printer/status_back.h"

namespace {

// Raw bytes in the log are cut after this many, with the full count given.
constexpr std::size_t kRawLogLimit = 256;

QString HexText(const Bytes& raw) {
    const std::size_t shown = std::min(raw.size(), kRawLogLimit);
    QString text = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(raw.data()),
                                                  static_cast<qsizetype>(shown))
                                           .toHex(' '))
                       .toUpper();
    if (shown < raw.size()) {
        text += QStringLiteral(" ... (%1 bytes)").arg(raw.size());
    }
    return text;
}

}  // namespace

VirtualPrinter::VirtualPrinter(QString address, int paperDots, const QString& folder,
                               std::int64_t keepBytes, bool startsInChinese)
    : m_address(std::move(address)),
      m_folder(folder),
      m_memory([&] {
          PrinterMemory memory;
          memory.paperDots = paperDots;
          memory.startsInChinese = startsInChinese;
          return memory;
      }()),
      m_paper(paperDots),
      m_print(m_paper, m_memory, m_conditions),
      m_config(m_paper, m_memory, m_conditions),
      m_budget(keepBytes) {
    m_memory.paperDots = paperDots;
    QDir().mkpath(m_folder);
    const QRegularExpression numbered(QStringLiteral("^receipt-(\\d+)\\.png$"));
    std::map<int, QString> found;
    for (const QString& name : QDir(m_folder).entryList({QStringLiteral("receipt-*.png")})) {
        const auto match = numbered.match(name);
        if (match.hasMatch()) {
            found[match.captured(1).toInt()] = QDir(m_folder).filePath(name);
        }
    }
    for (const auto& [number, path] : found) {
        m_receiptNumber = number;
        m_budget.addReceipt(path);
    }
    m_events.setFileName(QDir(m_folder).filePath(QStringLiteral("events.jsonl")));
    m_events.open(QIODevice::Append | QIODevice::WriteOnly);
    loadNvImages();
}

VirtualPrinter::~VirtualPrinter() {
    finish();
}

Bytes VirtualPrinter::receive(std::uint16_t port, bool configPort, const std::uint8_t* data,
                              std::size_t size, std::size_t& skip, std::uint64_t connection) {
    const std::size_t dropped = std::min(skip, size);
    skip -= dropped;
    data += dropped;
    size -= dropped;
    if (!configPort && (PrintingHalted(m_conditions) || !m_hold.empty())) {
        std::vector<PrinterEvent> events;
        if (m_hold.empty()) {
            events.push_back({QStringLiteral("print buffer"),
                              QStringLiteral("the printer cannot print: data waits"),
                              {}});
        }
        const Bytes reply = m_hold.hold(connection, data, size, m_conditions, events);
        for (const PrinterEvent& event : events) {
            writeEvent(port, event);
        }
        return reply;
    }
    EscPosInterpreter& interpreter = configPort ? m_config : m_print;
    interpreter.feed(data, size);
    skip += interpreter.takeSkip();
    if (m_memory.statusBackSet) {
        m_memory.statusBackSet = false;
        m_statusBackConnection = connection;
        m_statusBackSent = m_conditions;  // GS a answered at once
    }
    m_paperChanged = true;
    writeOut(port, interpreter);
    return interpreter.takeReply();
}

std::vector<PrintHold::Chunk> VirtualPrinter::release() {
    std::vector<PrintHold::Chunk> replies;
    if (m_hold.empty() || PrintingHalted(m_conditions)) {
        return replies;
    }
    writeEvent(0, {QStringLiteral("print buffer"),
                   QStringLiteral("the printer can print again: %1 bytes that waited print")
                       .arg(m_hold.size()),
                   {}});
    // The real-time requests among them were answered as they came.
    m_print.answerRealTime(false);
    for (PrintHold::Chunk& chunk : m_hold.take()) {
        Bytes reply =
            receive(0, false, chunk.bytes.data(), chunk.bytes.size(), m_heldSkip, chunk.connection);
        if (!reply.empty()) {
            replies.push_back({chunk.connection, std::move(reply)});
        }
    }
    m_print.answerRealTime(true);
    return replies;
}

Bytes VirtualPrinter::takeStatusBack() {
    if (m_memory.statusBackMask == 0 ||
        !StatusBackDue(m_memory.statusBackMask, m_statusBackSent, m_conditions)) {
        m_statusBackSent = m_conditions;
        return {};
    }
    m_statusBackSent = m_conditions;
    return AutomaticStatus(m_conditions);
}

void VirtualPrinter::note(std::uint16_t port, const QString& command, const QString& meaning) {
    writeEvent(port, {command, meaning, {}});
}

QString VirtualPrinter::unfinished(bool configPort, std::size_t skip) const {
    const EscPosInterpreter& interpreter = configPort ? m_config : m_print;
    if (skip > 0) {
        return QStringLiteral(
                   "; %1 bytes of a refused command never came (the next connection prints "
                   "as usual)")
            .arg(skip);
    }
    if (interpreter.pendingBytes() > 0) {
        return QStringLiteral("; %1 bytes of an unfinished command wait for the rest")
            .arg(interpreter.pendingBytes());
    }
    return {};
}

void VirtualPrinter::finish() {
    if (!m_hold.empty()) {
        // Switched off while it could not print: what waited in its buffer is lost.
        writeEvent(0, {QStringLiteral("print buffer"),
                       QStringLiteral("%1 bytes that waited were never printed").arg(m_hold.size()),
                       {}});
        m_hold.take();
    }
    m_print.flush();
    m_config.flush();
    m_paper.finish();
    m_paperChanged = true;
    writeOut(0, m_print);
}

bool VirtualPrinter::viewPending() const {
    return m_paperChanged || !m_newEvents.empty() || !m_newReceipts.empty() || !m_conditionsShown ||
           m_conditions != m_shownConditions;
}

PrinterView VirtualPrinter::takeView(std::size_t index) {
    PrinterView view;
    view.printer = index;
    view.conditions = m_conditions;
    view.events.assign(std::make_move_iterator(m_newEvents.begin()),
                       std::make_move_iterator(m_newEvents.end()));
    m_newEvents.clear();
    view.eventsLeftOut = std::exchange(m_eventsLeftOut, 0);
    view.receipts.assign(m_newReceipts.begin(), m_newReceipts.end());
    m_newReceipts.clear();
    view.paperChanged = m_paperChanged;
    if (m_paperChanged && m_paper.inked()) {
        view.current = m_paper.currentReceipt();
    }
    m_paperChanged = false;
    m_shownConditions = m_conditions;
    m_conditionsShown = true;
    return view;
}

void VirtualPrinter::writeOut(std::uint16_t port, EscPosInterpreter& interpreter) {
    for (const PrinterEvent& event : interpreter.takeEvents()) {
        writeEvent(port, event);
    }
    const std::vector<QString> transcripts = m_paper.takeTranscripts();
    std::size_t index = 0;
    for (const QImage& receipt : m_paper.takeReceipts()) {
        ++m_receiptNumber;
        const QString stem = QDir(m_folder).filePath(
            QStringLiteral("receipt-%1").arg(m_receiptNumber, 4, 10, QLatin1Char('0')));
        m_lastReceipt = stem + QStringLiteral(".png");
        QFile picture(m_lastReceipt);
        if (picture.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            WriteReceiptPng(receipt, &picture);
        }
        QFile transcript(stem + QStringLiteral(".txt"));
        if (transcript.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            transcript.write(transcripts[index].toUtf8());
        }
        ++index;
        m_budget.addReceipt(m_lastReceipt);
        if (m_watched) {
            m_newReceipts.push_back(receipt);
            if (m_newReceipts.size() > kViewReceiptLimit) {
                m_newReceipts.pop_front();
            }
        }
        writeEvent(port, {QStringLiteral("receipt"), m_lastReceipt, {}});
    }
    if (m_memory.nvImagesChanged) {
        saveNvImages();
    }
    if (m_memory.nvGraphicsChanged) {
        SaveNvGraphics(QDir(m_folder).filePath(QStringLiteral("nv")), m_memory.nvGraphics);
        m_memory.nvGraphicsChanged = false;
    }
}

void VirtualPrinter::writeEvent(std::uint16_t port, const PrinterEvent& event) {
    const QDateTime now = QDateTime::currentDateTime();
    const QString raw = HexText(event.raw);
    if (m_watched) {
        m_newEvents.push_back({now, port, event.command, event.meaning, raw});
        if (m_newEvents.size() > kViewEventLimit) {
            m_newEvents.pop_front();
            ++m_eventsLeftOut;
        }
    }
    QJsonObject line{
        {QStringLiteral("time"), now.toString(Qt::ISODateWithMs)},
        {QStringLiteral("port"), port},
        {QStringLiteral("command"), event.command},
        {QStringLiteral("meaning"), event.meaning},
        {QStringLiteral("raw"), raw},
    };
    m_events.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    m_events.flush();
    if (m_budget.logSegmentFull(m_events.size())) {
        rotateEventLog();
    }
}

void VirtualPrinter::rotateEventLog() {
    // events.jsonl goes on in a new file; the one before is events.1.jsonl.
    const QString older = QDir(m_folder).filePath(QStringLiteral("events.1.jsonl"));
    m_events.close();
    QFile::remove(older);
    QFile::rename(m_events.fileName(), older);
    m_events.open(QIODevice::Append | QIODevice::WriteOnly);
}

void VirtualPrinter::loadNvImages() {
    const QDir nv(QDir(m_folder).filePath(QStringLiteral("nv")));
    for (int number = 1; number <= kNvImageSlots; ++number) {
        QImage mono = LoadMonoPicture(nv.filePath(QStringLiteral("%1.png").arg(number)));
        if (!mono.isNull()) {
            m_memory.nvImages[number] = std::move(mono);
        }
    }
    m_memory.nvGraphics = LoadNvGraphics(nv.path());
}

void VirtualPrinter::saveNvImages() {
    QDir nv(QDir(m_folder).filePath(QStringLiteral("nv")));
    nv.mkpath(QStringLiteral("."));
    for (const QString& old : nv.entryList({QStringLiteral("[0-9]*.png")})) {
        nv.remove(old);
    }
    for (const auto& [number, image] : m_memory.nvImages) {
        image.save(nv.filePath(QStringLiteral("%1.png").arg(number)), "PNG");
    }
    m_memory.nvImagesChanged = false;
}
