#pragma once

// The File menu's document commands on the content box: New (also the Clear button), Open,
// Save, Save As and Close, and a file dropped on the box; the document path (m_strDocPath) is
// shown in the Save and Close menu items. Documents are read whole, up to the first zero
// byte, as UTF-8 (or as GBK when they are not valid UTF-8), and written back in the encoding
// they were read in, so that saving never re-encodes the user's file behind their back. A new
// document is written in UTF-8 without a byte-order mark.

#include <QString>
#include <optional>

#include "core/ansi_text.h"

// A file dialog as the document commands ask for it. The filter is in Qt's form
// ("name(pattern);;name(pattern)").
struct DocumentFileDialog {
    QString title;
    QString filter;
    QString defaultSuffix;  // empty: none
};

// What the document commands need from the main window. The window implements it on top of
// its content box, its menu and the file-dialog service.
class TextDocumentHost {
public:
    virtual ~TextDocumentHost() = default;

    // Reads the window's fields and returns the content text. A validation message for another
    // field may be shown; the content text is taken all the same.
    virtual QString documentText() = 0;
    // Makes `text` the content text and shows the fields.
    virtual void setDocumentText(const QString& text) = 0;
    // Renames the menu item of the command (app/main_commands.h) in the current menu.
    virtual void setMenuItemText(int command, const QString& text) = 0;
    // Runs a file dialog; an empty result means the user cancelled.
    virtual QString chooseOpenPath(const DocumentFileDialog& dialog) = 0;
    virtual QString chooseSavePath(const DocumentFileDialog& dialog) = 0;
    // Shows a message box about a document's file: the framework's file errors, and the
    // notice that a file was saved in another encoding than it had.
    virtual void showFileError(const QString& message) = 0;
    // The language of the window's texts.
    virtual bool chinese() const = 0;
};

// A document as it is on disk.
struct TextDocumentFile {
    QString text;
    FileEncoding encoding;
};

// The document's text: its bytes up to the first zero byte, decoded as UTF-8 when they are
// valid UTF-8, else as GBK. Nothing, with the framework's file-error text in `error`, when the
// file cannot be read or is not a regular file.
std::optional<TextDocumentFile> ReadTextDocument(const QString& path, QString* error);

// Creates or replaces the file with the text in `encoding` (no closing zero); a text that GBK
// cannot hold is written in UTF-8 instead. The old contents are replaced only once the new ones
// are written in full. The encoding written, or nothing with the error message in `error`:
// "not found" when the folder does not exist, "access denied" for a folder or anything else
// that is not a regular file, else that the file cannot be written, with the system's reason.
std::optional<FileEncoding> WriteTextDocument(const QString& path, const QString& text,
                                              FileEncoding encoding, QString* error, bool chinese);

class TextDocument {
public:
    explicit TextDocument(TextDocumentHost& host) : m_host(host) {}

    // Empties the content box; the document path and the menu texts stay.
    void newDocument();
    // Asks for a file and loads it; the Save and Close items then carry the path (also after
    // a cancelled dialog, with whatever path there is).
    void open();
    // Writes the content to the document in its encoding, or asks where when there is none
    // (and writes UTF-8). A GBK document whose text GBK cannot hold is written in UTF-8, says
    // so, and is a UTF-8 document from then on.
    void save();
    // Writes the content, in the document's encoding, to a file the user chooses; the document
    // stays the same.
    void saveAs();
    // Forgets the document and empties the content box; nothing without a document.
    void close();
    // A file dropped on the content box: a symbolic link stands for its final target; anything
    // but a regular file (missing, a folder) changes nothing and says nothing. A regular file
    // that cannot be read is reported and changes nothing. Else its text replaces the content
    // and it becomes the document, as with Open, but the menu items keep their texts.
    // True when the file was loaded.
    bool openDropped(const QString& path);

    // The document's file; empty when there is none.
    const QString& path() const { return m_strDocPath; }

    static DocumentFileDialog openDialog();
    static DocumentFileDialog saveDialog();
    static DocumentFileDialog saveAsDialog();

private:
    void load(const QString& path, const TextDocumentFile& file);
    // The encoding written, or nothing when the write failed (and was reported).
    std::optional<FileEncoding> writeTo(const QString& path, const QString& text,
                                        FileEncoding encoding);
    // The encoding the current document (m_strDocPath) was read in; UTF-8 without one.
    FileEncoding documentEncoding() const;
    void showPathInMenu();

    TextDocumentHost& m_host;
    QString m_strDocPath;
    // The encoding of the file at m_encodingPath, as it was read or last written.
    FileEncoding m_encoding = FileEncoding::Utf8;
    QString m_encodingPath;
};
