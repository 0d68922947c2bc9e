#pragma once

// The main window's content area and its printer jobs: Send and Print with the repeat count and
// its up-down control, the one-click Cut Paper, cash drawer and traditional sample, AutoSend and
// CutPaper, the port release timer, the File menu's document commands, and the port options
// dialog. The window owns one of these; it connects the signals of the window's controls when it
// is made, and the command table runs its commands.

#include "app/auto_send.h"
#include "app/main_window.h"
#include "app/port_release_timer.h"
#include "app/send_text.h"
#include "app/text_document.h"
#include "app/window_jobs.h"

class CQUENLORDlg::Sending final : public TextDocumentHost {
public:
    explicit Sending(CQUENLORDlg& window);
    ~Sending() override;

    // At the end of the program, after the window's links were shut down: ends and joins the
    // auto-send threads.
    void shutdown();

    AutoSend& autoSend() { return m_autoSend; }
    PortReleaseTimer& releaseTimer() { return m_releaseTimer; }

    // Print (the Send button and Ctrl+P), Cut Paper, the cash drawer and the traditional sample
    // each queue a job beside the window. A repeated Print shows its progress and turns the
    // Print button into its Stop at once; any job still running after a moment (a slow or
    // silent printer) shows the same Stop, and Print while it shows stops every job.
    void OnSend();
    void OnCutPaper();
    void OnCashDrawer();
    void OnTraditionalSample();
    // A job is queued or running, or the window has not yet shown all it reported (its
    // status texts arrive before this turns false).
    bool busy() const { return m_jobsQueued || m_busyShown; }
    // The Print button is the Stop of the jobs.
    bool busyShown() const { return m_busyShown; }
    // For Driver Print, Advanced and the port options, which let go of the links and would cut
    // a job short: while one runs, the window shows it and true is returned (do nothing).
    bool refuseWhileBusy();
    void OnComSetting();
    TextDocument& document() { return m_document; }

    // TextDocumentHost
    QString documentText() override;
    void setDocumentText(const QString& text) override;
    void setMenuItemText(int command, const QString& text) override;
    QString chooseOpenPath(const DocumentFileDialog& dialog) override;
    QString chooseSavePath(const DocumentFileDialog& dialog) override;
    void showFileError(const QString& message) override;
    bool chinese() const override { return m_window.state().chinese(); }

private:
    void OnAutoSend();
    void OnCutPaperAuto();
    void OnRepeatDelta(int delta);
    void showContentError(ContentError error);
    void queuePrint(Bytes bytes, int repeat);
    // Queues a job; the window shows it as running now (at once) or when it is still running
    // after a moment.
    void queue(WindowJobs::Job job, bool showBusyAtOnce);
    void showBusy(bool busy);

    CQUENLORDlg& m_window;
    AutoSend m_autoSend;
    PortReleaseTimer m_releaseTimer;
    TextDocument m_document;
    WindowJobs m_jobs;
    bool m_busyShown = false;
    // From a job's queueing until the window has handled the job thread's last report.
    bool m_jobsQueued = false;
};
