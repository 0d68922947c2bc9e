#include "graphics/temp_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>

#include "core/program_state.h"

namespace {

bool IsWritableFolder(const QString& dir) {
    if (dir.isEmpty()) {
        return false;
    }
    const QByteArray native = QFile::encodeName(dir);
    struct stat info {};
    return ::stat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(native.constData(), W_OK | X_OK) == 0;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

}  // namespace

QString PlaceForTempFile(const QString& preferredDir, const QString& name) {
    if (IsWritableFolder(preferredDir)) {
        return QDir(preferredDir).filePath(name);
    }
    for (const auto location : {QStandardPaths::RuntimeLocation, QStandardPaths::CacheLocation}) {
        const QString dir = QStandardPaths::writableLocation(location);
        if (!dir.isEmpty() && QDir().mkpath(dir) && IsWritableFolder(dir)) {
            return QDir(dir).filePath(name);
        }
    }
    return QDir(QDir::tempPath()).filePath(name);
}

bool WriteTempFile(const QString& path, const QByteArray& bytes) {
    // mkstemp creates a new file (O_EXCL), so nothing at the temporary name is followed either;
    // rename then replaces the directory entry itself, link or not.
    QByteArray pattern = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return false;
    }
    ::fchmod(fd, 0644);
    const bool written = WriteAll(fd, bytes);
    const int savedErrno = errno;
    if (::close(fd) != 0 || !written ||
        ::rename(pattern.constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = written ? errno : savedErrno;
        ::unlink(pattern.constData());
        errno = error;
        return false;
    }
    return true;
}

QString QrPreviewBitmapPath() {
    return PlaceForTempFile(g_strAppDir.get(), QStringLiteral("TempQr.bmp"));
}

QString QrTextFilePath() {
    return PlaceForTempFile(QDir::currentPath(), QStringLiteral("temp.txt"));
}
