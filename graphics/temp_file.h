#pragma once

// The QR preview's working files (the code's picture and the text handed to the encoder): in
// their usual folder when it can be written, else in the user's runtime or cache folder. They
// are written without ever following a symbolic link someone planted at their names.

#include <QByteArray>
#include <QString>

// preferredDir/name when preferredDir is a folder we may write into; else the same name in the
// user's runtime folder, else in the user's cache folder (created when missing).
QString PlaceForTempFile(const QString& preferredDir, const QString& name);

// Makes `bytes` the content of a fresh regular file at `path`: written to a new file beside it,
// then renamed over the name. Whatever was at the name (a file or a symbolic link) is replaced,
// never written through. False (errno kept) when it could not be written.
bool WriteTempFile(const QString& path, const QByteArray& bytes);

// Where the QR encoder leaves its picture ("TempQr.bmp" beside the executable) and where the
// QR dialog leaves the text it encodes ("temp.txt" in the current folder).
QString QrPreviewBitmapPath();
QString QrTextFilePath();
