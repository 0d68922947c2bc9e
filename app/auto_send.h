#pragma once

// Auto-send: a worker thread that sends one fixed buffer to the printer, pauses, and sends it
// again until the AutoSend box is cleared or a send fails. Each thread owns its buffer, so
// ticking the box again while an earlier thread is still in its last pause never touches the
// bytes that thread is using; the earlier thread ends after that pause instead of running on
// beside the new one. A send cut short by a port change (the links were closed under it) is not
// a failure: the thread goes on with the next send on the new port.

#include <QString>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/send_content.h"
#include "core/bytes.h"

class LinkManager;

// GS V 1 (cut), two line feeds: what auto-send repeats when CutPaper is ticked.
Bytes AutoSendCutBytes();

class AutoSend {
public:
    // Sends through links, which must outlive this object.
    explicit AutoSend(LinkManager& links);
    // Stops and joins the threads (shutdown()).
    ~AutoSend();
    AutoSend(const AutoSend&) = delete;
    AutoSend& operator=(const AutoSend&) = delete;

    // The AutoSend box was clicked. Ticked: sets the run flag and starts a thread; cleared:
    // clears it, and the running thread ends after its current pause.
    // Returns the content error of a failed start (the caller shows it; the flag stays set).
    ContentError setAutoSend(bool ticked, const QString& content, bool hex, int period);

    // The CutPaper box (m_bCutPaperAuto): the next thread started repeats the cut command
    // instead of the content.
    void setCutPaperAuto(bool cut) { m_bCutPaperAuto = cut; }
    bool cutPaperAuto() const { return m_bCutPaperAuto; }

    // Builds the thread's buffer (the cut command when the CutPaper box is ticked, otherwise the
    // content in text or HEX mode) and starts a thread with it and the period. On an error no
    // thread starts.
    ContentError StartAutoSend(const QString& content, bool hex, int period);

    // Ends every thread: wakes them from their pause, cuts short the send in flight and joins
    // them. Afterwards no thread shows anything and no new one starts.
    void shutdown();

    // Threads started and not yet ended.
    int activeThreads() const;

    // The AutoSend box's state (m_bAutoSendRun): threads keep sending while it is nonzero.
    // Stays set after a failed start or a failed send (the box stays ticked) until the box is
    // cleared.
    int autoSendRun() const;
    // Pause between two sends of the last thread started, milliseconds (m_nAutoSendPeriod).
    int autoSendPeriod() const { return m_nAutoSendPeriod; }

private:
    struct Shared;
    struct Run;
    struct Worker {
        std::thread thread;
        std::shared_ptr<Run> run;
    };

    static void AutoSendThread(LinkManager& links, std::shared_ptr<Shared> shared,
                               std::shared_ptr<Run> run);
    void reapFinished();

    LinkManager& m_links;
    std::shared_ptr<Shared> m_shared;
    std::vector<Worker> m_workers;
    int m_nAutoSendPeriod = 0;
    bool m_bCutPaperAuto = false;
};
