#pragma once

// The settings command frame lives in link/ (shared by every feature that configures the
// printer); this name stays for the code that still includes it from here.
#include "link/settings_command.h"
