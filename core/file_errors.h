#pragma once

// The window framework's file-error texts (Chinese only), and reading a whole file with them.

#include <QByteArray>
#include <QString>
#include <optional>

// "没有找到 %1。" / "拒绝访问 %1。" / a general error, with the path in place of %1.
QString FileNotFoundText(const QString& path);
QString FileAccessDeniedText(const QString& path);

// The framework's text for a file operation that failed with the errno value: not found,
// access denied, disk full, too many open files, hardware I/O error, else a general error.
QString FileErrorText(int error, const QString& path);

// "读取 %1 时发生错误。": the file opened but reading it failed.
QString FileReadErrorText(const QString& path);

// The bytes of the regular file at `path` (see RegularFile), read to its end; or nothing, with
// the error text for the path in `error`. The whole file is held in memory: a file that may be
// gigabytes long is better sent from a MappedFile.
std::optional<QByteArray> ReadWholeFile(const QString& path, QString* error);
