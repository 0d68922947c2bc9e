#include "core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include "core/file_errors.h"

namespace {

// Links that point at links are followed this far, then given up on as a loop.
constexpr int kMaxLinkHops = 40;

void SetError(QString* error, const QString& text) {
    if (error) {
        *error = text;
    }
}

}  // namespace

std::optional<RegularFile> RegularFile::open(const QString& path, QString* error) {
    if (path.isEmpty()) {
        SetError(error, FileNotFoundText(path));
        return std::nullopt;
    }
    const QByteArray name = QFile::encodeName(path);
    // Asked first, so that a device is never opened at all (opening some has effects of its own).
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        SetError(error, FileErrorText(errno, path));
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        SetError(error, FileAccessDeniedText(path));
        return std::nullopt;
    }
    // The path may have been replaced since: O_NONBLOCK keeps the opening of a FIFO from waiting
    // for a writer, and the descriptor's own status is what counts.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        SetError(error, FileErrorText(errno, path));
        return std::nullopt;
    }
    RegularFile file(fd, path);
    if (::fstat(fd, &status) != 0) {
        SetError(error, FileErrorText(errno, path));
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        SetError(error, FileAccessDeniedText(path));
        return std::nullopt;
    }
    // A regular file is read with ordinary blocking reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        SetError(error, FileErrorText(errno, path));
        return std::nullopt;
    }
    file.m_size = static_cast<std::int64_t>(status.st_size);
    return file;
}

std::optional<QByteArray> RegularFile::readAll(QString* error) const {
    // Read to the end, whatever size was reported: the kernel's files report none. One byte
    // more than reported lets a file of the reported size end without the buffer growing.
    constexpr qsizetype kChunk = 64 * 1024;
    const std::int64_t reported = m_size;
    QByteArray bytes;
    bytes.resize(reported > 0 && reported < std::numeric_limits<qsizetype>::max()
                     ? static_cast<qsizetype>(reported) + 1
                     : kChunk);
    qsizetype length = 0;
    for (;;) {
        if (length == bytes.size()) {
            bytes.resize(length + std::max(kChunk, length / 2));
        }
        const ssize_t got =
            ::read(m_fd, bytes.data() + length, static_cast<size_t>(bytes.size() - length));
        if (got > 0) {
            length += got;
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            SetError(error, FileReadErrorText(m_path));
            return std::nullopt;
        }
    }
    bytes.truncate(length);
    return bytes;
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_path(std::move(other.m_path)),
      m_size(std::exchange(other.m_size, 0)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

RegularFile::~RegularFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool IsRegularFile(const QString& path) {
    struct stat status {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

QString ResolveShortcut(const QString& path) {
    QString current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink()) {
            return current;
        }
        const QString target = info.symLinkTarget();
        if (target.isEmpty()) {
            return path;
        }
        current = target;
    }
    return path;
}
