#pragma once

// CDropEdit: the multi-line content box that takes a file dropped from the desktop or a file
// manager. The box only reports the drop: the first local file among the dropped items, as
// dropped (a symbolic link is not followed here). What the file becomes is the document's
// business (app/text_document), which the window connects to fileDropped.

#include <QPlainTextEdit>

class CDropEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CDropEdit(QWidget* parent = nullptr);

signals:
    // A drop that held local files; `path` is the first of them. Other dropped items (text,
    // remote addresses) go to the box as usual and are not reported.
    void fileDropped(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
