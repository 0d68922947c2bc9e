#pragma once

// A printer operation started from a window, run beside it. The window stays painted while
// the operation waits for a slow, silent or missing printer; the user's clicks and keys wait
// too, and after a moment a small window says what is waited for, with a Stop that ends the
// operation at the send in flight.
//
//     int sent = 0;
//     WaitForPrinter(this, m_links, [&] { sent = m_links.SendToPrinter(bytes); });
//
// The caller continues when the operation has ended, as after a direct call, with the link
// manager's status of the operation (ownStatus()) on its own thread.

#include <functional>

class LinkManager;
class QWidget;

// Runs `operation` (link manager calls only, no widgets) on a thread of its own and returns
// when it has ended. After Stop, its later sends and readings do nothing and fail.
void WaitForPrinter(QWidget* window, LinkManager& links, const std::function<void()>& operation);

// How long an operation runs before the waiting window shows.
inline constexpr int kPrinterWaitShownAfterMs = 300;
