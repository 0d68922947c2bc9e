#include "tools/virtual-printer/virtual_printer_window.h"

#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdio>

#include "tools/virtual-printer/paper_roll_widget.h"

namespace {

struct SwitchText {
    const char* label;
    const char* condition;  // the control line's word
    const char* on;
    const char* off;
};

constexpr SwitchText kSwitchTexts[VirtualPrinterWindow::kSwitches] = {
    {"Paper out", "paper-out", "on", "off"},   {"Paper near end", "near-end", "on", "off"},
    {"Cover open", "cover-open", "on", "off"}, {"Drawer open", "drawer", "open", "closed"},
    {"Feeding paper", "feed", "on", "off"},    {"Offline", "offline", "on", "off"},
};

// The error switch's entries, in the order of PrinterError.
constexpr const char* kErrorLabels[] = {"No error", "Recoverable error", "Fatal error"};
constexpr const char* kErrorWords[] = {"none", "recoverable", "fatal"};

bool SwitchState(const PrinterConditions& c, int which) {
    switch (which) {
        case VirtualPrinterWindow::kPaperOut:
            return c.paperOut;
        case VirtualPrinterWindow::kNearEnd:
            return c.nearEnd;
        case VirtualPrinterWindow::kCoverOpen:
            return c.coverOpen;
        case VirtualPrinterWindow::kDrawerOpen:
            return c.drawerOpen;
        case VirtualPrinterWindow::kFeeding:
            return c.feeding;
        default:
            return c.offline;
    }
}

}  // namespace

VirtualPrinterWindow::VirtualPrinterWindow(const QStringList& addresses, int paperDots,
                                           int controlFd, QWidget* parent)
    : QWidget(parent), m_controlFd(controlFd) {
    setWindowTitle(QStringLiteral("Tarnwick virtual printer"));
    for (const QString& address : addresses) {
        m_printers.push_back({address, {}, {}, {}, {}, 0, 0});
    }

    m_roll = new PaperRollWidget(paperDots, this);
    m_rollArea = new QScrollArea(this);
    m_rollArea->setWidget(m_roll);
    m_rollArea->setWidgetResizable(true);  // at least as tall as the view
    m_rollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_rollArea->setFixedWidth(m_roll->sizeHint().width() +
                              m_rollArea->verticalScrollBar()->sizeHint().width() +
                              2 * m_rollArea->frameWidth());
    // New paper: show the bottom of the roll once the scroll range has followed.
    connect(m_roll, &PaperRollWidget::grown, this, [this] {
        QScrollBar* bar = m_rollArea->verticalScrollBar();
        bar->setValue(bar->maximum());
    });
    connect(m_rollArea->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this](int, int maximum) { m_rollArea->verticalScrollBar()->setValue(maximum); });

    m_selector = new QComboBox(this);
    m_selector->addItems(addresses);
    m_selector->setEnabled(addresses.size() > 1);
    connect(m_selector, &QComboBox::currentIndexChanged, this,
            &VirtualPrinterWindow::choosePrinter);

    m_log = new QPlainTextEdit(this);
    m_log->setReadOnly(true);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_log->setMaximumBlockCount(kLogLines);
    m_log->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_log->setMinimumWidth(420);

    m_counts = new QLabel(this);

    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(QStringLiteral("Printer:"), this));
    printerRow->addWidget(m_selector, 1);

    auto* side = new QVBoxLayout;
    side->addLayout(printerRow);
    side->addWidget(createSwitches());
    side->addWidget(new QLabel(QStringLiteral("Events (all of them in events.jsonl):"), this));
    side->addWidget(m_log, 1);
    side->addWidget(m_counts);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_rollArea);
    layout->addLayout(side, 1);
    resize(1200, 800);
    choosePrinter(0);
}

VirtualPrinterWindow::~VirtualPrinterWindow() = default;

QWidget* VirtualPrinterWindow::createSwitches() {
    auto* group = new QGroupBox(QStringLiteral("Status conditions"), this);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < kSwitches; ++i) {
        m_switches[i] = new QCheckBox(QString::fromLatin1(kSwitchTexts[i].label), group);
        grid->addWidget(m_switches[i], i / 3, i % 3);
        connect(m_switches[i], &QCheckBox::toggled, this, [this, i](bool on) {
            const SwitchText& text = kSwitchTexts[i];
            sendLine(QStringLiteral("%1 %2").arg(QLatin1String(text.condition),
                                                 QLatin1String(on ? text.on : text.off)));
        });
    }
    m_error = new QComboBox(group);
    for (const char* label : kErrorLabels) {
        m_error->addItem(QString::fromLatin1(label));
    }
    grid->addWidget(new QLabel(QStringLiteral("Error:"), group), 2, 0, Qt::AlignRight);
    grid->addWidget(m_error, 2, 1, 1, 2);
    connect(m_error, &QComboBox::activated, this, [this](int index) {
        sendLine(QStringLiteral("error %1").arg(QLatin1String(kErrorWords[index])));
    });
    return group;
}

void VirtualPrinterWindow::sendLine(const QString& condition) {
    if (m_printers.empty()) {
        return;
    }
    const QByteArray line =
        QStringLiteral("@%1 %2\n").arg(m_printers[m_shown].address, condition).toUtf8();
    if (::write(m_controlFd, line.constData(), static_cast<std::size_t>(line.size())) !=
        line.size()) {
        // The server is not reading (ended, or its pipe is full): the switch shows the
        // printer's state again with the next view.
        std::fprintf(stderr, "switch not sent: %s", line.constData());
    }
}

QString VirtualPrinterWindow::LogLine(const LoggedEvent& event) {
    // Bytes not understood read best as the bytes themselves.
    const bool unknown = event.command == QLatin1String("unknown") && !event.raw.isEmpty();
    // A receipt's folder is the printer's output folder; its name is enough here.
    const bool receipt = event.command == QLatin1String("receipt");
    return QStringLiteral("%1  %2  %3  %4")
        .arg(event.time.toString(QStringLiteral("HH:mm:ss.zzz")),
             event.port == 0 ? QStringLiteral("    -") : QStringLiteral("%1").arg(event.port, 5),
             event.command.leftJustified(14),
             unknown   ? QStringLiteral("skipped %1").arg(event.raw)
             : receipt ? QStringLiteral("saved as %1").arg(QFileInfo(event.meaning).fileName())
                       : event.meaning);
}

void VirtualPrinterWindow::showView(const PrinterView& view) {
    if (view.printer >= m_printers.size()) {
        return;
    }
    Printer& printer = m_printers[view.printer];
    const bool shown = static_cast<int>(view.printer) == m_shown;
    printer.conditions = view.conditions;

    bool replaceLast = false;
    const QStringList lines = logEvents(printer, view, &replaceLast);
    printer.eventCount += static_cast<int>(view.eventsLeftOut + view.events.size());

    for (const QImage& receipt : view.receipts) {
        printer.receipts.push_back(receipt);
        ++printer.receiptCount;
    }
    if (view.paperChanged) {
        printer.current = view.current;
    }
    // Many printers at once: only the one shown keeps a long roll.
    PaperRollWidget::Trim(printer.receipts, printer.current,
                          shown ? PaperRollWidget::kRollDots : PaperRollWidget::kHiddenRollDots);
    if (m_printers.size() > 1 && (view.paperChanged || !view.events.empty())) {
        // The selector tells which printer is busy without switching to it.
        m_selector->setItemText(
            static_cast<int>(view.printer),
            QStringLiteral("%1  (%2)")
                .arg(printer.address, Counts(printer.receiptCount, printer.eventCount)));
    }
    if (shown && (view.paperChanged || !view.receipts.empty())) {
        m_roll->showPaper(printer.receipts, printer.current);
    }
    if (shown) {
        if (replaceLast && m_log->document()->blockCount() > 1) {
            QTextCursor cursor(m_log->document());
            cursor.movePosition(QTextCursor::End);
            cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            cursor.deletePreviousChar();  // the line break before it
        } else if (replaceLast) {
            m_log->clear();
        }
        if (!lines.isEmpty()) {
            m_log->appendPlainText(lines.join(QLatin1Char('\n')));
            m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
        }
        showConditions();
        showCounts();
    }
}

QStringList VirtualPrinterWindow::logEvents(Printer& printer, const PrinterView& view,
                                            bool* replaceLast) {
    QStringList lines;
    if (view.eventsLeftOut > 0) {
        lines << QStringLiteral("... %1 more events, in events.jsonl").arg(view.eventsLeftOut);
        printer.log.push_back(lines.back());
        printer.lastEvent.clear();
    }
    for (const LoggedEvent& event : view.events) {
        // A status monitor asks five times a second: the same event again updates its line.
        const QString key =
            QStringLiteral("%1|%2|%3").arg(event.port).arg(event.command, event.meaning);
        if (key == printer.lastEvent && !printer.log.empty()) {
            ++printer.repeats;
            const QString line =
                LogLine(event) + QStringLiteral("  (%1 times)").arg(printer.repeats);
            printer.log.back() = line;
            if (lines.isEmpty()) {
                *replaceLast = true;
                lines << line;
            } else {
                lines.back() = line;
            }
            continue;
        }
        printer.lastEvent = key;
        printer.repeats = 1;
        lines << LogLine(event);
        printer.log.push_back(lines.back());
    }
    while (printer.log.size() > static_cast<std::size_t>(kLogLines)) {
        printer.log.pop_front();
    }
    return lines;
}

void VirtualPrinterWindow::choosePrinter(int index) {
    if (index < 0 || index >= static_cast<int>(m_printers.size())) {
        return;
    }
    Printer& before = m_printers[m_shown];
    PaperRollWidget::Trim(before.receipts, before.current, PaperRollWidget::kHiddenRollDots);
    m_shown = index;
    const Printer& printer = m_printers[index];
    setWindowTitle(QStringLiteral("Tarnwick virtual printer - %1").arg(printer.address));
    m_roll->setHint(QStringLiteral("No paper yet: print to %1").arg(printer.address));
    m_roll->showPaper(printer.receipts, printer.current);
    QStringList lines(printer.log.begin(), printer.log.end());
    m_log->setPlainText(lines.join(QLatin1Char('\n')));
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
    showConditions();
    showCounts();
}

void VirtualPrinterWindow::showConditions() {
    if (m_printers.empty()) {
        return;
    }
    const PrinterConditions& conditions = m_printers[m_shown].conditions;
    for (int i = 0; i < kSwitches; ++i) {
        const QSignalBlocker quiet(m_switches[i]);
        m_switches[i]->setChecked(SwitchState(conditions, i));
    }
    const QSignalBlocker quiet(m_error);
    m_error->setCurrentIndex(static_cast<int>(conditions.error));
}

QString VirtualPrinterWindow::Counts(int receipts, int events) {
    return QStringLiteral("%1 %2, %3 %4")
        .arg(receipts)
        .arg(QLatin1String(receipts == 1 ? "receipt" : "receipts"))
        .arg(events)
        .arg(QLatin1String(events == 1 ? "event" : "events"));
}

void VirtualPrinterWindow::showCounts() {
    if (m_printers.empty()) {
        return;
    }
    const Printer& printer = m_printers[m_shown];
    m_counts->setText(Counts(printer.receiptCount, printer.eventCount));
}
