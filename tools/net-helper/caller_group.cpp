#include "caller_group.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

std::string CallerGroupRefusal() {
    struct stat self {};
    if (::stat("/proc/self/exe", &self) != 0) {
        return "cannot tell which group may use the helper";
    }
    const std::string howTo = std::string("an administrator adds you with \"adduser USER ") +
                              kNetHelperGroup + "\" (then log in again)";
    if (self.st_gid == 0) {
        return std::string("the helper is not installed for a group (root:") + kNetHelperGroup +
               ", mode 0750), so nobody may use it";
    }
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0 && ::getgroups(count, groups.data()) != count) {
        return "cannot read your groups";
    }
    if (::getgid() == self.st_gid ||
        std::find(groups.begin(), groups.end(), self.st_gid) != groups.end()) {
        return {};
    }
    return "refused: only members of the group " + std::string(kNetHelperGroup) + " (gid " +
           std::to_string(self.st_gid) + ") may change the network; " + howTo;
}
