#include "app/send_text.h"

#include "app/port_release_timer.h"
#include "core/program_state.h"
#include "link/link_manager.h"

ContentError PrepareSendText(LinkManager& links, const QString& text, bool hex,
                             PortReleaseTimer* releaseTimer, Bytes& bytes) {
    const ContentError error = ContentBytes(text, hex, bytes);
    if (error != ContentError::None) {
        return error;
    }
    const int port = links.settings().portType;
    if ((port == PORT_LPT || port == PORT_COM) && releaseTimer) {
        releaseTimer->restart();
    }
    return ContentError::None;
}

ContentError SendText(LinkManager& links, const QString& text, bool hex, int repeat,
                      PortReleaseTimer* releaseTimer) {
    Bytes bytes;
    const ContentError error = PrepareSendText(links, text, hex, releaseTimer, bytes);
    if (error != ContentError::None) {
        return error;
    }
    for (int i = 0; i < repeat; ++i) {
        links.SendToPrinter(bytes);
        links.showStatus();
    }
    return ContentError::None;
}

RepeatedSend::~RepeatedSend() {
    shutdown();
}

bool RepeatedSend::start(Bytes bytes, int repeat, std::function<void(const SendProgress&)> progress,
                         std::function<void(bool stopped, int sent, int failed)> ended) {
    if (m_shutDown || m_running) {
        return false;
    }
    join();  // the last run's thread, ended already
    m_stop = false;
    m_running = true;
    m_thread = std::thread([this, bytes = std::move(bytes), repeat, progress = std::move(progress),
                            ended = std::move(ended)] {
        const auto size = static_cast<std::int64_t>(bytes.size());
        const auto wanted = [this] { return !m_stop.load(); };
        int sent = 0;
        int failed = 0;
        int done = 0;
        for (; done < repeat && wanted(); ++done) {
            if (progress) {
                progress({done + 1, repeat, sent * size, repeat * size, failed});
            }
            const SendOutcome outcome = m_links.send(bytes, wanted);
            if (outcome == SendOutcome::Cancelled && !wanted()) {
                break;  // stopped: its status would only say the send was cut short
            }
            ++(outcome == SendOutcome::Sent ? sent : failed);
            m_links.showStatus();
        }
        const bool stopped = done < repeat;
        m_running = false;
        if (ended) {
            ended(stopped, sent, failed);
        }
    });
    return true;
}

void RepeatedSend::stop() {
    m_stop = true;
    if (m_running) {
        // Cuts short the send in flight; the loop then sees the stop.
        LinkManager::Hold held = m_links.hold();
    }
}

void RepeatedSend::join() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void RepeatedSend::shutdown() {
    m_shutDown = true;
    stop();
    join();
}
