#pragma once

// Set IP and Set ID on a thread of their own, so their waits (the adapter's settle time, the
// connect to the printer) never hold the window. The thread reaches the window only through
// calls posted to the window's thread: message boxes, one after another in the order they came,
// and status lines. Ending the run cancels its waits and joins the thread; what Set IP added to
// the adapter is removed before the thread ends.

#include <QObject>
#include <QStringList>
#include <functional>
#include <thread>

#include "link/cancel_signal.h"
#include "netadmin/address_assignment.h"

class NetAdminWindow;

class AddressAssignmentRun {
public:
    // Runs on the worker; its view posts to the window.
    using Work = std::function<void(AddressAssignmentView& view, const CancelSignal& cancel)>;

    explicit AddressAssignmentRun(NetAdminWindow& window) : m_window(window) {}
    ~AddressAssignmentRun() { end(); }
    AddressAssignmentRun(const AddressAssignmentRun&) = delete;
    AddressAssignmentRun& operator=(const AddressAssignmentRun&) = delete;

    // From the window's thread. Shows the busy state and starts work; once it has returned,
    // `done` (may be empty) runs on the window's thread and the busy state ends. False (nothing
    // starts) while a run is in progress.
    bool start(Work work, std::function<void()> done);
    bool running() const { return m_thread.joinable(); }
    // Cancels the run's waits and joins its thread. Nothing it posted runs afterwards.
    void end();

private:
    class PostingView;

    void post(std::function<void()> call);
    void queueBox(const QString& text);
    void finish(const std::function<void()>& done);

    NetAdminWindow& m_window;
    QObject m_context;  // posted calls run on its thread and die with it
    CancelSignal m_cancel;
    std::thread m_thread;
    QStringList m_boxes;
    bool m_showingBoxes = false;
};
