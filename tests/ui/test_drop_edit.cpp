// Dropping files on the content box: the box reports which file was dropped and changes
// nothing itself; what the file becomes is the document's business.
#include <gtest/gtest.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include "core/program_state.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/ui_recorder.h"
#include "ui/drop_edit.h"

namespace {

class DropEditTest : public ::testing::Test {
protected:
    void SetUp() override { edit.setPlainText(QStringLiteral("before")); }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(state.dir()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Drops the items on the box the way a file manager does: enter, then drop on the viewport.
    // True when both were accepted.
    bool drop(const QList<QUrl>& urls) {
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(edit.viewport(), &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit.viewport(), &dropped);
        return enter.isAccepted() && dropped.isAccepted();
    }

    AppDirGuard state;
    UiRecorder ui;
    CDropEdit edit;
};

TEST_F(DropEditTest, ReportsTheFirstLocalFileAsDroppedAndChangesNothing) {
    const QString one = write("one.txt", "one");
    const QString two = write("two.txt", "two");
    const QString link = QDir(state.dir()).filePath("shortcut");
    ASSERT_TRUE(QFile::link(one, link));
    const QString folder = QDir(state.dir()).filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        const char* what;
        QList<QUrl> urls;
        QString reported;
    };
    const Case cases[] = {
        {"one file", {QUrl::fromLocalFile(one)}, one},
        {"two files", {QUrl::fromLocalFile(one), QUrl::fromLocalFile(two)}, one},
        {"a link, not followed here", {QUrl::fromLocalFile(link)}, link},
        {"a folder, judged by the document", {QUrl::fromLocalFile(folder)}, folder},
        {"a web address before the file",
         {QUrl("https://example.com/a.txt"), QUrl::fromLocalFile(two)},
         two},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy dropped(&edit, &CDropEdit::fileDropped);
        EXPECT_TRUE(drop(c.urls));
        ASSERT_EQ(dropped.count(), 1);
        EXPECT_EQ(dropped.at(0).at(0).toString(), c.reported);
        EXPECT_EQ(edit.toPlainText(), QStringLiteral("before"));
    }
    EXPECT_TRUE(ui.boxes.empty());
}

// Such a drop is the box's usual one: a web address goes in as text.
TEST_F(DropEditTest, DropWithoutALocalFileIsNotReported) {
    QSignalSpy dropped(&edit, &CDropEdit::fileDropped);
    drop({QUrl("https://example.com/a.txt")});
    drop({});
    EXPECT_EQ(dropped.count(), 0);
    EXPECT_TRUE(edit.toPlainText().contains("https://example.com/a.txt"));
}

}  // namespace
