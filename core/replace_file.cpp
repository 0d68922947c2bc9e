#include "core/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>

#include "core/regular_file.h"

namespace {

constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY;

FileWriteResult Failed(int error) {
    return {error != 0 ? error : EIO, false};
}

// Writes every byte and flushes it to the disk; the errno of the failed call, else 0.
int WriteAllAndSync(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Writes into an open descriptor and closes it; the errno of the first failed step, else 0.
int WriteAndClose(int fd, const QByteArray& bytes) {
    int error = WriteAllAndSync(fd, bytes);
    if (::close(fd) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    return error;
}

// A new file in the target's folder under a name nobody else uses, readable by the owner only
// until it has its final permissions. Fills `name`; the descriptor, or -1 with errno set.
int CreateTemporaryBeside(const QByteArray& target, QByteArray& name) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
    const QByteArray base = target.mid(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + '.' + base + ".tmp-" +
               QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(name.constData(), kCreateFlags, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

FileWriteResult WriteNew(const QByteArray& target, const QByteArray& bytes) {
    const int fd = ::open(target.constData(), kCreateFlags, 0666);
    if (fd < 0) {
        return Failed(errno);
    }
    if (const int error = WriteAndClose(fd, bytes)) {
        ::unlink(target.constData());
        return Failed(error);
    }
    return {};
}

FileWriteResult WriteInPlace(const QByteArray& target, const QByteArray& bytes) {
    const int fd = ::open(target.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return Failed(errno);
    }
    if (const int error = WriteAndClose(fd, bytes)) {
        return Failed(error);
    }
    return {};
}

FileWriteResult Replace(const QByteArray& target, const struct stat& old, const QByteArray& bytes) {
    QByteArray temporary;
    const int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM) {
            return WriteInPlace(target, bytes);
        }
        return Failed(error);
    }
    // The owner can only be kept by a privileged user; the file is the writer's otherwise.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // ignored: see above
    }
    int error = ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
    if (error == 0) {
        error = WriteAndClose(fd, bytes);
    } else {
        ::close(fd);
    }
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.constData());
        return Failed(error);
    }
    return {};
}

}  // namespace

FileWriteResult WriteFileReplacing(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) {
        return Failed(ENOENT);
    }
    const QByteArray target = QFile::encodeName(ResolveShortcut(path));
    struct stat status {};
    if (::stat(target.constData(), &status) != 0) {
        return errno == ENOENT ? WriteNew(target, bytes) : Failed(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return {0, true};
    }
    return Replace(target, status, bytes);
}
