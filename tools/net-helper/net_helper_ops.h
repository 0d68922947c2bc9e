#pragma once

// The three changes tarnwick-net-helper makes, over the kernel's routing netlink.
// Each returns an empty text on success, else a one-line reason.

#include <string>

#include "net_helper_request.h"

std::string RunNetHelperRequest(const NetHelperRequest& request);
