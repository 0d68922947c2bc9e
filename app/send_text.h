#pragma once

// The Send button: the content box's text sent a given number of times.

#include <QString>
#include <cstdint>
#include <functional>

#include "app/send_content.h"
#include "core/bytes.h"

class LinkManager;
class PortReleaseTimer;

// Converts the text (text or HEX mode) and sends it `repeat` times through the link manager,
// showing its status after each send; a failed send does not end the loop. A repeat count
// of 0 or less sends and shows nothing. Over the parallel or serial port the release timer is
// restarted first. On a content error nothing is sent and the error is returned for the caller
// to show in a message box.
ContentError SendText(LinkManager& links, const QString& text, bool hex, int repeat,
                      PortReleaseTimer* releaseTimer);

// SendText's first steps: the bytes of the text, and the release timer restarted for the
// parallel or serial port. Nothing is restarted on a content error.
ContentError PrepareSendText(LinkManager& links, const QString& text, bool hex,
                             PortReleaseTimer* releaseTimer, Bytes& bytes);

// Where a repeated send is: `started` repetitions begun of `total`; of those before the current
// one, the bytes of the sends that succeeded and the number that failed.
struct SendProgress {
    int started = 0;
    int total = 0;
    std::int64_t bytesDone = 0;
    std::int64_t bytesTotal = 0;
    int failed = 0;
};

// Sends `bytes` `repeat` times, showing the link's status after each send; a failed send does
// not end the loop. progress (may be empty) is told before each repetition. wanted (may be
// empty) is asked before each send and once the send has the links to itself: when it says no,
// the loop ends at once (stopped), without showing the cut-short send's status.
struct RepeatOutcome {
    bool stopped = false;
    int sent = 0;
    int failed = 0;
};
RepeatOutcome SendRepeatedly(LinkManager& links, const Bytes& bytes, int repeat,
                             const std::function<bool()>& wanted,
                             const std::function<void(const SendProgress&)>& progress = {});
