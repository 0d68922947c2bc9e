#pragma once

// The main window's content area: Send and Print with the repeat count and its up-down
// control, AutoSend and CutPaper, the port release timer, the File menu's document commands,
// and the port options dialog. The window owns one of these; it connects the signals of the
// window's controls when it is made, and the command table runs its commands.

#include "app/auto_send.h"
#include "app/main_window.h"
#include "app/port_release_timer.h"
#include "app/send_text.h"
#include "app/text_document.h"

class CQUENLORDlg::Sending final : public TextDocumentHost {
public:
    explicit Sending(CQUENLORDlg& window);
    ~Sending() override;

    // At the end of the program, after the window's links were shut down: ends and joins the
    // auto-send threads.
    void shutdown();

    AutoSend& autoSend() { return m_autoSend; }
    PortReleaseTimer& releaseTimer() { return m_releaseTimer; }

    // Send and Print; the port options dialog; the File menu's document. A repeat count above
    // one sends on a thread of its own, the Print button turning into its Stop; Print while
    // it runs stops it.
    void OnSend();
    // From the start of a repeated Print until the window has shown its end.
    bool printing() const { return m_printing; }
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
    void startRepeated(Bytes bytes, int repeat);
    void showPrinting(bool printing);

    CQUENLORDlg& m_window;
    AutoSend m_autoSend;
    PortReleaseTimer m_releaseTimer;
    TextDocument m_document;
    RepeatedSend m_repeated;
    bool m_printing = false;
};
