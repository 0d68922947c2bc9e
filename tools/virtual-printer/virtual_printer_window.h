#pragma once

// The virtual printer's window: for the printer chosen in the selector, its paper roll as it
// prints, its event log in words, and switches for its status conditions. The window never
// touches a printer: a switch sends the control line a user could type to the server's control
// pipe, and the server's views (copies, handed over on this thread) update what it shows, the
// switches included, whoever changed them.

#include <QStringList>
#include <QWidget>
#include <array>
#include <deque>
#include <vector>

#include "tools/virtual-printer/printer_view.h"

class PaperRollWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;

class VirtualPrinterWindow : public QWidget {
    Q_OBJECT

public:
    enum Switch { kPaperOut, kNearEnd, kCoverOpen, kDrawerOpen, kFeeding, kOffline, kSwitches };
    static constexpr int kLogLines = 3000;  // per printer

    // One printer per address; switch changes are written as lines to controlFd.
    VirtualPrinterWindow(const QStringList& addresses, int paperDots, int controlFd,
                         QWidget* parent = nullptr);
    ~VirtualPrinterWindow() override;

    // A view from the server (on this thread).
    void showView(const PrinterView& view);

    QComboBox* printerSelector() const { return m_selector; }
    QCheckBox* conditionSwitch(Switch which) const { return m_switches[which]; }
    QComboBox* errorSwitch() const { return m_error; }
    PaperRollWidget* roll() const { return m_roll; }
    QPlainTextEdit* log() const { return m_log; }
    // The printer shown.
    int shownPrinter() const { return m_shown; }

    // "N receipts, M events".
    static QString Counts(int receipts, int events);
    // A line of the event log for this event.
    static QString LogLine(const LoggedEvent& event);

private:
    struct Printer {
        QString address;
        PrinterConditions conditions;
        std::deque<QImage> receipts;
        QImage current;
        std::deque<QString> log;
        QString lastEvent;  // port, command and meaning of the log's last line
        int repeats = 0;    // how many times in a row that event came
        int receiptCount = 0;
        int eventCount = 0;
    };

    QWidget* createSwitches();
    void choosePrinter(int index);
    void showConditions();
    void showCounts();
    // Adds the view's events to the printer's log; the lines to add to the log shown, and
    // whether the first of them replaces its last line (the same event once more).
    QStringList logEvents(Printer& printer, const PrinterView& view, bool* replaceLast);
    void sendLine(const QString& condition);

    std::vector<Printer> m_printers;
    int m_shown = 0;
    int m_controlFd;
    QComboBox* m_selector = nullptr;
    std::array<QCheckBox*, kSwitches> m_switches{};
    QComboBox* m_error = nullptr;
    PaperRollWidget* m_roll = nullptr;
    QScrollArea* m_rollArea = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QLabel* m_counts = nullptr;
};
