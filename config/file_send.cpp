#include "config/file_send.h"

#include "core/mapped_file.h"
#include "link/link_manager.h"

std::optional<int> SendFileData(LinkManager& links, const QString& path, QString* error) {
    const auto file = MappedFile::open(path, error);
    if (!file) {
        return std::nullopt;
    }
    return links.SendToPrinter(file->data(), file->size());
}
