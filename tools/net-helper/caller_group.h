#pragma once

// Who may use the helper: members of the group that owns the installed helper (the package
// installs it root:tarnwick-net, mode 0750). The kernel already keeps everyone else from
// running it; the helper checks again itself, from the caller's real group and supplementary
// groups, so a copy with wider permissions refuses as well.

#include <string>

inline constexpr char kNetHelperGroup[] = "tarnwick-net";

// Empty when the caller may use the helper, else the message saying why not and what to do.
std::string CallerGroupRefusal();
