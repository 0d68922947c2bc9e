#pragma once

// Sending a file's bytes to the printer as they are: the whole file in one send, no conversion.
// The file is mapped, not read into memory, and the pages already sent are dropped as the send
// goes on: its size is only limited by the link, and memory stays small.

#include <QString>
#include <optional>

class LinkManager;

// The result of the send (nonzero on success), or nothing when the file cannot be read: then
// `error` holds the framework's file-error text for the path and nothing is sent. The path is
// used for this send only.
std::optional<int> SendFileData(LinkManager& links, const QString& path, QString* error);
