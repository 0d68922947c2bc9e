#include "app/send_text.h"

#include <algorithm>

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
    SendRepeatedly(links, bytes, repeat, {});
    return ContentError::None;
}

RepeatOutcome SendRepeatedly(LinkManager& links, const Bytes& bytes, int repeat,
                             const std::function<bool()>& wanted,
                             const std::function<void(const SendProgress&)>& progress) {
    const auto size = static_cast<std::int64_t>(bytes.size());
    const auto stillWanted = [&wanted] { return !wanted || wanted(); };
    RepeatOutcome outcome;
    int done = 0;
    for (; done < repeat && stillWanted(); ++done) {
        if (progress) {
            progress({done + 1, repeat, outcome.sent * size, repeat * size, outcome.failed});
        }
        const SendOutcome sent = links.send(bytes, wanted);
        if (sent == SendOutcome::Cancelled && !stillWanted()) {
            break;  // stopped: its status would only say the send was cut short
        }
        ++(sent == SendOutcome::Sent ? outcome.sent : outcome.failed);
        links.showStatus();
    }
    outcome.stopped = done < std::max(repeat, 0);
    return outcome;
}
