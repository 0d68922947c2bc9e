#include "capabilities.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool SetEffective(std::initializer_list<int> capabilities) {
    __user_cap_header_struct header{};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    for (auto& word : data) {
        word.effective = 0;
    }
    for (const int capability : capabilities) {
        data[CAP_TO_INDEX(capability)].effective |=
            data[CAP_TO_INDEX(capability)].permitted & CAP_TO_MASK(capability);
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

bool LowerAllCapabilities() {
    return SetEffective({});
}

RaisedCapabilities::RaisedCapabilities(std::initializer_list<int> capabilities) {
    SetEffective(capabilities);
}

RaisedCapabilities::~RaisedCapabilities() {
    SetEffective({});
}
