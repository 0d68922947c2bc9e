#include "netadmin/address_assignment_run.h"

#include <QMetaObject>
#include <QPointer>

#include "core/status_sink.h"
#include "netadmin/netadmin_window.h"

// Set IP's boxes and status lines, handed from the worker to the window's thread.
class AddressAssignmentRun::PostingView : public AddressAssignmentView {
public:
    explicit PostingView(AddressAssignmentRun& run) : m_run(run) {}
    void messageBox(const QString& text) override {
        m_run.post([run = &m_run, text] { run->queueBox(text); });
    }
    void showStatusLine(const QString& text) override {
        m_run.post([window = &m_run.m_window, text] { window->statusLine().showStatusText(text); });
    }
    // The window shows its busy state for the whole run.
    void showWaitCursor() override {}

private:
    AddressAssignmentRun& m_run;
};

bool AddressAssignmentRun::start(Work work, std::function<void()> done) {
    if (running()) {
        return false;
    }
    m_cancel.clear();
    m_window.showAssigning(true);
    m_thread = std::thread([this, work = std::move(work), done = std::move(done)] {
        PostingView view(*this);
        work(view, m_cancel);
        post([this, done] { finish(done); });
    });
    return true;
}

void AddressAssignmentRun::end() {
    if (m_thread.joinable()) {
        m_cancel.raise();
        m_thread.join();
    }
}

void AddressAssignmentRun::post(std::function<void()> call) {
    QMetaObject::invokeMethod(&m_context, std::move(call), Qt::QueuedConnection);
}

// A box opened while another is up waits for it, so they read in the order they came.
void AddressAssignmentRun::queueBox(const QString& text) {
    m_boxes << text;
    if (m_showingBoxes) {
        return;
    }
    m_showingBoxes = true;
    const QPointer<QObject> alive(&m_context);
    while (!m_boxes.isEmpty()) {
        m_window.messageBox(m_boxes.takeFirst());
        if (!alive) {
            return;  // the window went while its box was up
        }
    }
    m_showingBoxes = false;
}

void AddressAssignmentRun::finish(const std::function<void()>& done) {
    if (m_thread.joinable()) {
        m_thread.join();  // it posted this as its last step
    }
    m_window.showAssigning(false);
    if (done) {
        done();
    }
}
