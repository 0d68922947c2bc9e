#include "app/port_lists.h"

#include <iterator>

#include "core/program_state.h"
#include "link/link_manager.h"
#include "link/link_messages.h"
#include "link/port_messages.h"

namespace {

constexpr int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr int kDefaultBaudRate = 128000;

}  // namespace

void OnLptListChanged(LinkManager& links, ProgramState& state, const QString& selectedName) {
    {
        LinkManager::Hold held = links.hold();
        held.parallel().close();
        state.strLptName.set(selectedName);
        LinkSettings settings = links.settings();
        settings.lptName = selectedName;
        if (held.parallel().open(settings)) {
            links.setStatus(Text(port_messages::kLptOpened, links.chinese()).arg(selectedName));
        } else {
            links.setStatus(selectedName + Text(link_messages::kLptInvalid, links.chinese()));
        }
    }
    links.showStatus();
}

void OnComListChanged(LinkManager& links, ProgramState& state, const QString& selectedName) {
    {
        LinkManager::Hold held = links.hold();
        held.serial().close();
        state.strComName.set(selectedName);
    }
    links.setStatus(Text(port_messages::kComChosen, links.chinese()).arg(selectedName));
    links.showStatus();
}

void OnBaudListChanged(LinkManager& links, ProgramState& state, int index) {
    const int rate = BaudRateForIndex(index);
    {
        LinkManager::Hold held = links.hold();
        state.nBaudRate = rate;
        held.serial().setBaudRate(rate);
    }
    links.setStatus(Text(port_messages::kBaudRate, links.chinese()).arg(rate));
    links.showStatus();
}

void OnFlowListChanged(LinkManager& links, int index) {
    LinkManager::Hold held = links.hold();
    held.serial().setFlowControl(index);
}

int BaudRateForIndex(int index) {
    constexpr int count = static_cast<int>(std::size(kBaudRates));
    return index >= 0 && index < count ? kBaudRates[index] : kDefaultBaudRate;
}
