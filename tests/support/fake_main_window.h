#pragma once

#include <QStringList>
#include <atomic>
#include <mutex>

#include "core/program_state.h"
#include "core/status_sink.h"
#include "link/link_manager.h"
#include "link/window_links.h"

// The main window as the links and workers see it: a link manager over the program-wide
// settings with a printer-address field the test sets, keeping its status in g_strStatus and
// the last address in g_addrPrinter, and a status line that records every text shown (from any
// thread) and every busy cursor.
class FakeMainWindow : public StatusSink {
public:
    FakeMainWindow() {
        m_links.useStores(&g_strStatus, &g_addrPrinter);
        m_links.setObserver(this);
    }

    void showStatusText(const QString& text) override {
        std::lock_guard lock(m_mutex);
        m_shown.append(text);
    }
    void showBusyCursor() override { ++m_busyCursors; }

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
    LinkManager m_links{[this] { return ProgramLinkSettings(m_printerAddress.load()); }};
};

// A FakeMainWindow whose links are those of link/window_links.h while it lives.
class InstalledFakeMainWindow : public FakeMainWindow {
public:
    explicit InstalledFakeMainWindow(quint32 printerAddress = 0) {
        setPrinterAddress(printerAddress);
        InstallWindowLinks(&links());
    }
    ~InstalledFakeMainWindow() override {
        if (WindowLinks() == &links()) {
            InstallWindowLinks(nullptr);
        }
    }
};
