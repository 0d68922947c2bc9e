#include "core/mapped_file.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/file_errors.h"
#include "core/regular_file.h"

std::optional<MappedFile> MappedFile::open(const QString& path, QString* error) {
    const auto file = RegularFile::open(path, error);
    if (!file) {
        return std::nullopt;
    }
    MappedFile mapped;
    if (file->size() > 0) {
        if constexpr (sizeof(size_t) < sizeof(std::int64_t)) {
            if (static_cast<std::uint64_t>(file->size()) > std::numeric_limits<size_t>::max()) {
                if (error) {
                    *error = FileErrorText(EFBIG, path);
                }
                return std::nullopt;
            }
        }
        const auto length = static_cast<size_t>(file->size());
        void* map = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, file->fd(), 0);
        if (map != MAP_FAILED) {
            // Sent from start to end: read ahead generously, drop pages behind.
            ::madvise(map, length, MADV_SEQUENTIAL);
            mapped.m_map = map;
            mapped.m_size = file->size();
            return mapped;
        }
        if (errno != ENODEV) {
            if (error) {
                *error = FileErrorText(errno, path);
            }
            return std::nullopt;
        }
    }
    // No size reported, or a file system without mapping: read it.
    auto bytes = file->readAll(error);
    if (!bytes) {
        return std::nullopt;
    }
    mapped.m_copy = std::move(*bytes);
    mapped.m_size = mapped.m_copy.size();
    return mapped;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_map(std::exchange(other.m_map, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_copy(std::move(other.m_copy)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        unmap();
        m_map = std::exchange(other.m_map, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_copy = std::move(other.m_copy);
    }
    return *this;
}

MappedFile::~MappedFile() {
    unmap();
}

void MappedFile::unmap() {
    if (m_map) {
        ::munmap(m_map, static_cast<size_t>(m_size));
        m_map = nullptr;
    }
}

const std::uint8_t* MappedFile::data() const {
    if (m_map) {
        return static_cast<const std::uint8_t*>(m_map);
    }
    // QByteArray's data is never null: an empty one points at a zero byte.
    return reinterpret_cast<const std::uint8_t*>(m_copy.constData());
}
