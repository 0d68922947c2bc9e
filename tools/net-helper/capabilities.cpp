#include "capabilities.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using CapabilityData = __user_cap_data_struct[_LINUX_CAPABILITY_U32S_3];

bool Read(__user_cap_header_struct& header, CapabilityData& data) {
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    return ::syscall(SYS_capget, &header, data) == 0;
}

// Sets the effective set to `words` (bit per capability), within the permitted set.
bool SetEffective(const unsigned (&words)[2]) {
    __user_cap_header_struct header{};
    CapabilityData data{};
    if (!Read(header, data)) {
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        data[i].effective = words[i] & data[i].permitted;
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

bool LowerAllCapabilities() {
    return SetEffective({0, 0});
}

RaisedCapabilities::RaisedCapabilities(std::initializer_list<int> capabilities) {
    __user_cap_header_struct header{};
    CapabilityData data{};
    if (!Read(header, data)) {
        return;
    }
    unsigned wanted[2] = {data[0].effective, data[1].effective};
    m_before[0] = wanted[0];
    m_before[1] = wanted[1];
    for (const int capability : capabilities) {
        wanted[CAP_TO_INDEX(capability)] |= CAP_TO_MASK(capability);
    }
    SetEffective(wanted);
}

RaisedCapabilities::~RaisedCapabilities() {
    SetEffective(m_before);
}
