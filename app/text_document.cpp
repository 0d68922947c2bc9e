#include "app/text_document.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "app/document_messages.h"
#include "app/main_commands.h"
#include "core/file_errors.h"
#include "core/message.h"
#include "core/program_state.h"
#include "core/regular_file.h"
#include "core/replace_file.h"

namespace {

// The system's reason for an errno value, in the system's language.
QString SystemReason(int error) {
    char buffer[256];
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

// The message for a file that could not be written. A path whose folder does not exist is
// "not found"; a folder or device is "access denied", as for reading.
QString WriteErrorText(const QString& path, const FileWriteResult& result, bool chinese) {
    if (result.notRegular) {
        return FileAccessDeniedText(path);
    }
    if (result.error == ENOENT && !QFileInfo(path).absoluteDir().exists()) {
        return FileNotFoundText(path);
    }
    return Text(document_messages::kCannotWrite, chinese).arg(path, SystemReason(result.error));
}

}  // namespace

std::optional<TextDocumentFile> ReadTextDocument(const QString& path, QString* error) {
    const auto bytes = ReadWholeFile(path, error);
    if (!bytes) {
        return std::nullopt;
    }
    const qsizetype end = bytes->indexOf('\0');
    const QByteArray body = end < 0 ? *bytes : bytes->left(end);
    return TextDocumentFile{DecodeFileText(body), DetectFileEncoding(body)};
}

std::optional<FileEncoding> WriteTextDocument(const QString& path, const QString& text,
                                              FileEncoding encoding, QString* error, bool chinese) {
    std::optional<QByteArray> bytes = EncodeFileText(text, encoding);
    if (!bytes) {
        encoding = FileEncoding::Utf8;
        bytes = EncodeFileText(text, encoding);
    }
    const FileWriteResult result = WriteFileReplacing(path, *bytes);
    if (!result.ok()) {
        if (error) {
            *error = WriteErrorText(path, result, chinese);
        }
        return std::nullopt;
    }
    return encoding;
}

DocumentFileDialog TextDocument::openDialog() {
    using namespace document_messages;
    return {QString::fromUtf8(kOpenTitle), QString::fromUtf8(kFilter), QString()};
}

DocumentFileDialog TextDocument::saveDialog() {
    using namespace document_messages;
    return {QString::fromUtf8(kSaveTitle), QString::fromUtf8(kFilter),
            QString::fromUtf8(kDefaultSuffix)};
}

DocumentFileDialog TextDocument::saveAsDialog() {
    using namespace document_messages;
    return {QString::fromUtf8(kSaveAsTitle), QString::fromUtf8(kFilter),
            QString::fromUtf8(kDefaultSuffix)};
}

void TextDocument::newDocument() {
    m_host.setDocumentText(QString());
}

void TextDocument::open() {
    const QString path = m_host.chooseOpenPath(openDialog());
    if (!path.isEmpty()) {
        QString error;
        const auto file = ReadTextDocument(path, &error);
        if (!file) {
            m_host.showFileError(error);
            return;
        }
        load(path, *file);
    }
    showPathInMenu();
}

bool TextDocument::openDropped(const QString& dropped) {
    const QString path = ResolveShortcut(dropped);
    if (!IsRegularFile(path)) {
        return false;
    }
    QString error;
    const auto file = ReadTextDocument(path, &error);
    if (!file) {
        // The document stays what it was: taking the path of a file whose text never loaded
        // would let the next Save overwrite that file with the old content.
        m_host.showFileError(error);
        return false;
    }
    load(path, *file);
    return true;
}

void TextDocument::save() {
    const QString text = m_host.documentText();
    const QString path = m_strDocPath;
    if (!path.isEmpty()) {
        if (const auto written = writeTo(path, text, documentEncoding())) {
            m_encoding = *written;
            m_encodingPath = path;
        }
        return;
    }
    const QString chosen = m_host.chooseSavePath(saveDialog());
    if (!chosen.isEmpty()) {
        writeTo(chosen, text, FileEncoding::Utf8);
    }
}

void TextDocument::saveAs() {
    const QString text = m_host.documentText();
    const QString chosen = m_host.chooseSavePath(saveAsDialog());
    if (!chosen.isEmpty()) {
        writeTo(chosen, text, documentEncoding());
    }
}

void TextDocument::close() {
    if (m_strDocPath.isEmpty()) {
        return;
    }
    m_strDocPath.clear();
    m_encodingPath.clear();
    m_encoding = FileEncoding::Utf8;
    m_host.setDocumentText(QString());
    m_host.setMenuItemText(ID_FILE_SAVE, QString::fromUtf8(document_messages::kSavePlain));
    m_host.setMenuItemText(ID_FILE_CLOSE, QString::fromUtf8(document_messages::kClosePlain));
}

void TextDocument::load(const QString& path, const TextDocumentFile& file) {
    m_host.setDocumentText(file.text);
    m_strDocPath = path;
    m_encoding = file.encoding;
    m_encodingPath = path;
}

std::optional<FileEncoding> TextDocument::writeTo(const QString& path, const QString& text,
                                                  FileEncoding encoding) {
    QString error;
    const auto written = WriteTextDocument(path, text, encoding, &error, m_host.chinese());
    if (!written) {
        m_host.showFileError(error);
    } else if (*written != encoding) {
        m_host.showFileError(Text(document_messages::kSavedAsUtf8, m_host.chinese()).arg(path));
    }
    return written;
}

FileEncoding TextDocument::documentEncoding() const {
    const QString path = m_strDocPath;
    return !path.isEmpty() && path == m_encodingPath ? m_encoding : FileEncoding::Utf8;
}

void TextDocument::showPathInMenu() {
    const QString path = m_strDocPath;
    m_host.setMenuItemText(ID_FILE_SAVE,
                           QString::fromUtf8(document_messages::kSaveWithPath).arg(path));
    m_host.setMenuItemText(ID_FILE_CLOSE,
                           QString::fromUtf8(document_messages::kCloseWithPath).arg(path));
}
