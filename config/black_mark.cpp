#include "config/black_mark.h"

#include "config/black_mark_messages.h"
#include "link/link_manager.h"

using namespace black_mark_messages;

namespace {

void SetResult(LinkManager& links, bool ok, const Message& success, const Message& failure) {
    links.setStatus(Text(ok ? success : failure, links.chinese()));
}

}  // namespace

bool SetBlackMarkMode(LinkManager& links, bool open) {
    const bool ok = links.SendToPrinter(BlackMarkModeCommand(open)) != 0;
    if (open) {
        SetResult(links, ok, kOpenOk, kOpenFailed);
    } else {
        SetResult(links, ok, kCloseOk, kCloseFailed);
    }
    links.showStatus();
    return ok;
}

bool SetBlackMarkMaxLength(LinkManager& links, int millimetres) {
    const bool ok = links.SendToPrinter(BlackMarkMaxLengthCommand(millimetres)) != 0;
    SetResult(links, ok, kSetOk, kSetFailed);
    return ok;
}

bool SetBlackMarkMaxWidth(LinkManager& links, int millimetres, BlmOffset& offset) {
    offset = MaxWidthOffset(millimetres);
    const bool ok = links.SendToPrinter(BlackMarkMaxWidthCommand(millimetres)) != 0;
    SetResult(links, ok, kSetOk, kSetFailed);
    return ok;
}

bool SendCutOffset(LinkManager& links, int model, int x, int l, int direction, BlmOffset& offset) {
    const std::uint16_t dots = CutOffsetDots(model, x, l);
    offset = OffsetOf(dots);
    return links.SendToPrinter(CutOffsetCommand(direction, dots)) != 0;
}

bool SendPrintStart(LinkManager& links, int model, int p, int direction, BlmOffset offset) {
    return links.SendToPrinter(PrintStartCommand(direction, PrintStartDots(model, p, offset))) != 0;
}

bool PrintBlackMarkTicket(LinkManager& links, int ticket, int p, int x, int direction) {
    bool all = true;
    for (const Bytes& part : BlackMarkTicket(ticket, p, x, direction)) {
        all = links.SendToPrinter(part) != 0 && all;
    }
    return all;
}
