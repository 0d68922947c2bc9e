#pragma once

// The printers a batch runs against, from the command line's --ip, --ip-list and --ip-range.

#include <cstdint>
#include <optional>
#include <vector>

#include "cli_options.h"

// Whether the line names several printers the batch way: --ip more than once, or any --ip-list
// or --ip-range (even one that holds a single address).
bool IsBatch(const LinkOptions& options);

// Every printer address in the order given, each once; or the usage error (a list file that
// cannot be read, a line or a range that is not an address, no address at all).
std::optional<QString> BatchPrinters(const LinkOptions& options, std::vector<std::uint32_t>& out);
