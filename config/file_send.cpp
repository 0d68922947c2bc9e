#include "config/file_send.h"

#include "core/mapped_file.h"
#include "core/written_pages.h"
#include "link/link_manager.h"

std::optional<int> SendFileData(LinkManager& links, const QString& path, QString* error) {
    const auto file = MappedFile::open(path, error);
    if (!file) {
        return std::nullopt;
    }
    // One send of the whole mapping; the pages already written are handed back as it goes,
    // so a file of any size costs a few megabytes of memory.
    const WrittenPagesRelease release(*file);
    return links.SendToPrinter(file->data(), file->size());
}
