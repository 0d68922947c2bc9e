#pragma once

// The program's one place for 8-bit text: what the printer receives and what old files hold.
// The 8-bit encoding is GBK, the code page of a Chinese system; a character GBK cannot hold
// becomes '?'.

#include <QByteArray>
#include <QString>
#include <optional>

#include "core/bytes.h"

// Text to 8-bit (GBK) bytes; characters GBK cannot hold become '?'.
QByteArray ToAnsi(const QString& text);
Bytes ToAnsiBytes(const QString& text);

// 8-bit (GBK) bytes to text; a byte sequence GBK does not define becomes U+FFFD.
QString FromAnsi(const QByteArray& bytes);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(const QByteArray& bytes);

// How a text file is encoded: UTF-8 (with or without a byte-order mark) or GBK.
enum class FileEncoding { Utf8, Utf8WithBom, Gbk };

// The encoding of a file's bytes: UTF-8 when they are valid UTF-8, else GBK (files written on a
// Chinese Windows system).
FileEncoding DetectFileEncoding(const QByteArray& bytes);

// Text from a file's bytes, in the encoding DetectFileEncoding finds. A UTF-8 byte-order mark
// is dropped.
QString DecodeFileText(const QByteArray& bytes);

// The bytes of a file holding `text` in `encoding`; nothing when the encoding cannot hold the
// text, that is when the bytes would not read back (DecodeFileText) as the same text. UTF-8
// holds every text; GBK does not (an emoji, a Korean syllable, ...).
std::optional<QByteArray> EncodeFileText(const QString& text, FileEncoding encoding);
