#pragma once

// One virtual printer: its state, its two ports' interpreters, its paper, and its output folder
// (numbered receipt pictures, events.jsonl, and the NV images kept across restarts in nv/).

#include <QFile>
#include <QString>
#include <cstdint>
#include <deque>
#include <memory>

#include "tools/virtual-printer/escpos_interpreter.h"
#include "tools/virtual-printer/folder_budget.h"
#include "tools/virtual-printer/print_hold.h"
#include "tools/virtual-printer/printer_view.h"
#include "tools/virtual-printer/receipt_renderer.h"

class VirtualPrinter {
public:
    // The folder is created if needed; receipts already in it are kept and numbering goes on
    // after them.
    // `keepBytes` bounds what the folder holds (FolderBudget).
    // `startsInChinese`: the printer's power-on mode (GBK text), as --kanji chooses.
    VirtualPrinter(QString address, int paperDots, const QString& folder,
                   std::int64_t keepBytes = std::int64_t{256} << 20, bool startsInChinese = true);
    ~VirtualPrinter();

    const QString& address() const { return m_address; }
    PrinterConditions& conditions() { return m_conditions; }
    const PrinterMemory& memory() const { return m_memory; }
    const ReceiptRenderer& paper() const { return m_paper; }

    // Bytes that arrived on a port; returns the reply to send back. Events and finished
    // receipts are written out before it returns. `skip` is the connection's own count of
    // bytes still to drop as the data of a refused command: dropped first, then increased by
    // what these bytes refused.
    // While the printer cannot print, print data waits in its buffer (`connection` tells whose
    // it is) and only the real-time status requests are answered.
    Bytes receive(std::uint16_t port, bool configPort, const std::uint8_t* data, std::size_t size,
                  std::size_t& skip, std::uint64_t connection = 0);
    // Prints what waited once the printer can print again; the replies, by connection.
    std::vector<PrintHold::Chunk> release();
    // The print buffer is full: read no more print data until it empties.
    bool holdFull() const { return m_hold.full(); }
    // The automatic status to send unasked (empty: none) and the connection that asked for it.
    Bytes takeStatusBack();
    std::uint64_t statusBackConnection() const { return m_statusBackConnection; }
    // Logs a line of its own (connections, control lines).
    void note(std::uint16_t port, const QString& command, const QString& meaning);
    // What the port's parser still holds when a connection ends ("" when nothing): the
    // stream goes on with the next connection, so its first bytes may finish that command.
    // `skip` is the connection's data of a refused command that never came.
    QString unfinished(bool configPort, std::size_t skip) const;
    // Prints what is left in the line buffer and saves the receipt in progress.
    void finish();

    // A window watches this printer: from now on events and receipts are also kept for
    // takeView() (bounded, newest kept).
    void watch() { m_watched = true; }
    // Whether anything a view shows changed since the last takeView().
    bool viewPending() const;
    // What changed since the last call (the first call: everything a view holds).
    PrinterView takeView(std::size_t index);

    int receiptsWritten() const { return m_receiptNumber; }
    QString lastReceiptPath() const { return m_lastReceipt; }

private:
    void writeOut(std::uint16_t port, EscPosInterpreter& interpreter);
    void writeEvent(std::uint16_t port, const PrinterEvent& event);
    void rotateEventLog();
    void loadNvImages();
    void saveNvImages();

    QString m_address;
    QString m_folder;
    PrinterConditions m_conditions;
    PrinterMemory m_memory;
    ReceiptRenderer m_paper;
    EscPosInterpreter m_print;
    EscPosInterpreter m_config;
    QFile m_events;
    FolderBudget m_budget;
    int m_receiptNumber = 0;
    PrintHold m_hold;
    std::size_t m_heldSkip = 0;          // a refused command's data still to come in what was held
    PrinterConditions m_statusBackSent;  // the conditions the last automatic status told
    std::uint64_t m_statusBackConnection = 0;
    QString m_lastReceipt;

    bool m_watched = false;
    std::deque<LoggedEvent> m_newEvents;  // at most kViewEventLimit, the newest
    std::size_t m_eventsLeftOut = 0;
    std::deque<QImage> m_newReceipts;  // at most kViewReceiptLimit, the newest
    bool m_paperChanged = true;
    bool m_conditionsShown = false;
    PrinterConditions m_shownConditions;
};
