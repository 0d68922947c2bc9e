#pragma once

// Opening one of the user's files for reading. Only a regular file is ever read: a folder, a
// pipe, a socket or a device (a FIFO that never gets a writer, /dev/zero that never ends, a
// serial port whose opening raises its lines) is refused with the framework's "access denied"
// text, and nothing on the way can block. Every reader of a user's file (documents, samples,
// file sends, pictures) opens it through RegularFile::open.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class RegularFile {
public:
    // The file at `path` (a symbolic link counts as its target), open for reading. Nothing, with
    // the framework's file-error text naming the path in `error`, when it is missing, cannot be
    // opened, or is not a regular file.
    static std::optional<RegularFile> open(const QString& path, QString* error);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // The rest of the file, read to its end (not to the reported size); or nothing, with the
    // framework's read-error text in `error`.
    std::optional<QByteArray> readAll(QString* error) const;

    // A blocking, read-only descriptor, owned by this object.
    int fd() const { return m_fd; }
    // The size the file system reports at opening. The kernel's own files (/proc) report 0
    // whatever they hold, so a reader goes on to the end of the file rather than trusting it.
    std::int64_t size() const { return m_size; }

private:
    RegularFile(int fd, const QString& path) : m_fd(fd), m_path(path) {}

    int m_fd = -1;
    QString m_path;
    std::int64_t m_size = 0;
};

// True when `path` names a regular file (following symbolic links). Asks the file system only;
// the file is not opened.
bool IsRegularFile(const QString& path);

// The file a path stands for: a symbolic link's final target, else the path itself (also when
// the link cannot be followed, or the links form a loop). A dangling link gives the path it
// points at.
QString ResolveShortcut(const QString& path);
