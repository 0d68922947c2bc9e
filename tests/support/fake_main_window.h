#pragma once

#include <QStringList>
#include <atomic>
#include <mutex>

#include "core/program_state.h"
#include "core/status_sink.h"
#include "link/link_manager.h"

// The main window as the links and workers see it: a state of its own, a link manager over it
// with a printer-address field the test sets, keeping its status in the state's strStatus and
// the last address in addrPrinter, and a status line that records every text shown (from any
// thread) and every busy cursor.
class FakeMainWindow : public StatusSink {
public:
    explicit FakeMainWindow(quint32 printerAddress = 0) : m_printerAddress(printerAddress) {
        m_links.useStores(&m_state.strStatus, &m_state.addrPrinter);
        m_links.setObserver(this);
    }

    void showStatusText(const QString& text) override {
        std::lock_guard lock(m_mutex);
        m_shown.append(text);
    }
    void showBusyCursor() override { ++m_busyCursors; }

    ProgramState& state() { return m_state; }
    const ProgramState& state() const { return m_state; }
    LinkManager& links() { return m_links; }
    void setPrinterAddress(quint32 hostOrder) { m_printerAddress = hostOrder; }
    QStringList shown() const {
        std::lock_guard lock(m_mutex);
        // A list of its own: sharing the recorder's would let the thread that appends reuse
        // storage the test thread is still letting go of.
        return QStringList(m_shown.cbegin(), m_shown.cend());
    }
    int busyCursors() const { return m_busyCursors.load(); }

private:
    mutable std::mutex m_mutex;
    QStringList m_shown;
    std::atomic<quint32> m_printerAddress{0};
    std::atomic<int> m_busyCursors{0};
    ProgramState m_state;
    LinkManager m_links{[this] { return ProgramLinkSettings(m_state, m_printerAddress.load()); }};
};
