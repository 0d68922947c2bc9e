#pragma once

// The bytes of a file to be sent as it is, however large, without copying it into memory: the
// regular file is mapped read-only and the system pages it in as it is read. Sizes are 64-bit
// throughout.
//
// The kernel's own files (/proc), which report no size, and files on file systems that cannot
// be mapped are read into memory instead. A file that another program shortens while it is
// mapped cannot be read past its new end; the mapping shows the file as it is.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class MappedFile {
public:
    // The regular file at `path` (see RegularFile::open for what is refused, and the texts).
    // An empty file is a valid MappedFile of size 0.
    static std::optional<MappedFile> open(const QString& path, QString* error);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // Never null, also for an empty file.
    const std::uint8_t* data() const;
    std::int64_t size() const { return m_size; }
    // True when the bytes are the file's read-only mapping, not a copy in memory.
    bool isMapped() const { return m_map != nullptr; }

private:
    MappedFile() = default;
    void unmap();

    void* m_map = nullptr;  // the mapping, or null when the bytes are in m_copy
    std::int64_t m_size = 0;
    QByteArray m_copy;
};
