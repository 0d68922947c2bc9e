#pragma once

// Writing the whole content of one of the user's files, so that a failure never leaves the
// old content half-replaced.

#include <QByteArray>
#include <QString>

struct FileWriteResult {
    int error = 0;            // errno of the step that failed; 0 when the file was written
    bool notRegular = false;  // the path names a folder, pipe, socket or device: nothing done

    bool ok() const { return error == 0 && !notRegular; }
};

// Makes `bytes` the whole content of the file at `path`, creating it when it does not exist.
// - An existing file is replaced only once the new content is on disk in full: the bytes go to
//   a temporary file beside it, which takes the old file's permissions (and owner, where
//   allowed) and is then renamed over it. Where the folder takes no new file but the file
//   itself may be written, it is truncated and written in place.
// - A new file is created with the usual permissions and removed again when writing it fails.
// - A symbolic link is followed: its target is written and the link stays.
// - Anything but a regular file is refused without being opened.
FileWriteResult WriteFileReplacing(const QString& path, const QByteArray& bytes);
