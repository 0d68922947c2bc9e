#pragma once

// The "Diagnose connection" window: runs the connection diagnosis of the window's links on a
// worker thread and shows its lines as they come in one list, the faults marked. Closing the
// window stops the checks.

#include <QDialog>
#include <thread>

#include "link/cancel_signal.h"
#include "netadmin/connection_diagnosis.h"

class LinkManager;
class QLabel;
class QListWidget;

class DiagnosisDialog : public QDialog {
    Q_OBJECT

public:
    DiagnosisDialog(LinkManager& links, bool chinese, QWidget* parent = nullptr);
    ~DiagnosisDialog() override;

    // Runs the checks again (the window starts them once when it is made).
    void start();
    bool running() const { return m_worker.joinable() && !m_done; }

    static void Open(QWidget* parent, LinkManager& links, bool chinese);

private:
    void showReport(const Diagnosis& diagnosis);
    void stop();

    LinkManager& m_links;
    bool m_chinese;
    QLabel* m_verdict = nullptr;
    QListWidget* m_list = nullptr;
    CancelSignal m_stop;
    std::thread m_worker;
    std::atomic<bool> m_done{false};
};
