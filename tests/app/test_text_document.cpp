// The document commands on real files, with a host that stands in for the main window's content
// box, menu and file dialogs.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <cstring>
#include <deque>

#include "app/main_commands.h"
#include "app/main_controls.h"
#include "app/text_document.h"
#include "core/ansi_text.h"
#include "core/program_state.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/fifo_watchdog.h"
#include "tests/support/file_size_limit.h"

namespace {

class RecordingHost : public TextDocumentHost {
public:
    QString documentText() override { return content; }
    void setDocumentText(const QString& text) override { content = text; }
    void setMenuItemText(int command, const QString& text) override { menu[command] = text; }
    QString chooseOpenPath(const DocumentFileDialog& dialog) override {
        return answer(dialog, false);
    }
    QString chooseSavePath(const DocumentFileDialog& dialog) override {
        return answer(dialog, true);
    }
    void showFileError(const QString& message) override { errors << message; }
    bool chinese() const override { return language != 0; }

    int language = 1;
    QString content;
    QMap<int, QString> menu;
    QStringList errors;
    std::deque<QString> answers;  // the paths the next dialogs return ("" cancels)
    struct Asked {
        DocumentFileDialog dialog;
        bool save;
    };
    std::vector<Asked> asked;

private:
    QString answer(const DocumentFileDialog& dialog, bool save) {
        asked.push_back({dialog, save});
        if (answers.empty()) {
            return QString();
        }
        QString path = answers.front();
        answers.pop_front();
        return path;
    }
};

class TextDocumentTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(m_state.dir()).filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }
    static QByteArray read(const QString& filePath) {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void open(const QString& filePath) {
        m_host.answers.push_back(filePath);
        m_document.open();
    }

    AppDirGuard m_state;
    RecordingHost m_host;
    TextDocument m_document{m_host};
};

TEST_F(TextDocumentTest, OpenReadsUtf8AndGbkFilesUpToTheFirstZeroByte) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    const QString chinese = QString::fromUtf8("繁體測試\r\n打印機");
    const Case cases[] = {
        {"utf8.txt", chinese.toUtf8(), chinese},
        {"bom.txt", "\xEF\xBB\xBF" + chinese.toUtf8(), chinese},
        {"gbk.txt", ToAnsi(chinese), chinese},
        {"nul.txt", QByteArray("ABC\0DEF", 7), "ABC"},
        {"gbk_nul.txt", ToAnsi(chinese) + QByteArray("\0\xFF\xFE", 3), chinese},
        {"empty.txt", QByteArray(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = write(c.name, c.bytes);
        m_host.content = "old";
        open(file);
        EXPECT_EQ(m_host.content, c.text);
        EXPECT_EQ(m_document.path(), file);
        EXPECT_EQ(m_host.menu[ID_FILE_SAVE], QString::fromUtf8("保存 (%1)").arg(file));
        EXPECT_EQ(m_host.menu[ID_FILE_CLOSE], QString::fromUtf8("关闭 (%1)").arg(file));
    }
    EXPECT_TRUE(m_host.errors.isEmpty());
    const DocumentFileDialog& dialog = m_host.asked.front().dialog;
    EXPECT_FALSE(m_host.asked.front().save);
    EXPECT_EQ(dialog.title, QString::fromUtf8("打开文件"));
    EXPECT_EQ(dialog.filter, "Text Files(*.txt);;All Files(*.*)");
    EXPECT_EQ(dialog.defaultSuffix, QString());
}

TEST_F(TextDocumentTest, CancelledOpenOnlyRenamesTheMenuAndSaveThenAsksWhere) {
    m_host.content = "typed";
    m_document.open();  // cancelled

    EXPECT_EQ(m_host.content, "typed");
    EXPECT_EQ(m_document.path(), QString());
    EXPECT_EQ(m_host.menu[ID_FILE_SAVE], QString::fromUtf8("保存 ()"));
    EXPECT_EQ(m_host.menu[ID_FILE_CLOSE], QString::fromUtf8("关闭 ()"));

    const QString target = path("chosen.txt");
    m_host.answers.push_back(target);
    m_document.save();
    ASSERT_EQ(m_host.asked.size(), 2u);
    EXPECT_TRUE(m_host.asked[1].save);
    EXPECT_EQ(m_host.asked[1].dialog.title, QString::fromUtf8("保存"));
    EXPECT_EQ(m_host.asked[1].dialog.filter, "Text Files(*.txt);;All Files(*.*)");
    EXPECT_EQ(m_host.asked[1].dialog.defaultSuffix, "txt");
    EXPECT_EQ(read(target), "typed");
    // The chosen file does not become the document.
    EXPECT_EQ(m_document.path(), QString());
    EXPECT_EQ(m_host.menu[ID_FILE_SAVE], QString::fromUtf8("保存 ()"));
}

TEST_F(TextDocumentTest, OpenThenNewThenSaveReplacesTheOpenedFile) {
    const QString file = write("doc.txt", "first version");
    open(file);
    m_document.newDocument();
    EXPECT_EQ(m_host.content, QString());
    EXPECT_EQ(m_document.path(), file);

    m_host.content = QString::fromUtf8("第二版\r\nsecond");
    m_document.save();

    EXPECT_EQ(m_host.asked.size(), 1u);  // no dialog: the document is known
    EXPECT_EQ(read(file), QString::fromUtf8("第二版\r\nsecond").toUtf8());  // UTF-8, no BOM
    EXPECT_EQ(m_host.menu[ID_FILE_SAVE], QString::fromUtf8("保存 (%1)").arg(file));

    m_host.content.clear();
    m_document.save();
    EXPECT_EQ(read(file), QByteArray());  // an empty box truncates the file
}

TEST_F(TextDocumentTest, SaveAsWritesElsewhereAndKeepsTheDocument) {
    const QString file = write("doc.txt", "original");
    open(file);
    m_host.content = "copy";
    const QString other = path("other.txt");
    m_host.answers.push_back(other);
    m_document.saveAs();

    EXPECT_EQ(m_host.asked.back().dialog.title, QString::fromUtf8("另存为"));
    EXPECT_EQ(m_host.asked.back().dialog.defaultSuffix, "txt");
    EXPECT_EQ(read(other), "copy");
    EXPECT_EQ(read(file), "original");
    EXPECT_EQ(m_document.path(), file);

    m_document.saveAs();  // cancelled: nothing written anywhere
    EXPECT_EQ(read(other), "copy");
    EXPECT_TRUE(m_host.errors.isEmpty());
}

TEST_F(TextDocumentTest, CloseForgetsTheDocumentAndIsNothingWithoutOne) {
    m_host.language = 0;  // the renamed items are Chinese in both languages
    m_host.content = "kept";
    m_document.close();
    EXPECT_EQ(m_host.content, "kept");
    EXPECT_TRUE(m_host.menu.isEmpty());

    open(write("doc.txt", "text"));
    m_document.close();
    EXPECT_EQ(m_document.path(), QString());
    EXPECT_EQ(m_host.content, QString());
    EXPECT_EQ(m_host.menu[ID_FILE_SAVE], QString::fromUtf8("保存(&S)\tCtrl+S"));
    EXPECT_EQ(m_host.menu[ID_FILE_CLOSE], QString::fromUtf8("关闭"));
}

TEST_F(TextDocumentTest, FileErrorsNameThePathAndChangeNothing) {
    const QString document = write("doc.txt", "document");
    open(document);
    m_host.content = "edited";
    const auto menuBefore = m_host.menu;

    struct Case {
        const char* what;
        QString path;
        bool save;
        QString message;
    };
    const QString missing = path("missing.txt");
    const QString missingDir = path("no/such/dir.txt");
    const QString folder = path("folder");
    QDir().mkpath(folder);
    const QString fifo = path("fifo");
    FifoWatchdog watchdog(fifo);
    ASSERT_TRUE(watchdog.made());
    const Case cases[] = {
        {"open a missing file", missing, false, QString::fromUtf8("没有找到 %1。").arg(missing)},
        {"open a folder", folder, false, QString::fromUtf8("拒绝访问 %1。").arg(folder)},
        {"open a FIFO", fifo, false, QString::fromUtf8("拒绝访问 %1。").arg(fifo)},
        {"save onto a FIFO", fifo, true, QString::fromUtf8("拒绝访问 %1。").arg(fifo)},
        {"save into a missing folder", missingDir, true,
         QString::fromUtf8("没有找到 %1。").arg(missingDir)},
        {"save onto a folder", folder, true, QString::fromUtf8("拒绝访问 %1。").arg(folder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_host.errors.clear();
        m_host.answers.push_back(c.path);
        if (c.save) {
            m_document.saveAs();
        } else {
            m_document.open();
        }
        EXPECT_EQ(m_host.errors, QStringList{c.message});
        EXPECT_EQ(m_host.content, "edited");
        EXPECT_EQ(m_document.path(), document);
        EXPECT_EQ(m_host.menu, menuBefore);
    }
    EXPECT_EQ(read(document), "document");
    EXPECT_FALSE(QFile::exists(missingDir));
    EXPECT_FALSE(watchdog.fired());
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(TextDocumentTest, SaveToADocumentThatVanishedReportsIt) {
    const QString folder = path("gone");
    QDir().mkpath(folder);
    const QString file = folder + "/doc.txt";
    QFile(file).open(QIODevice::WriteOnly);
    open(file);
    QDir(folder).removeRecursively();

    m_host.content = "text";
    m_document.save();
    EXPECT_EQ(m_host.errors, QStringList{QString::fromUtf8("没有找到 %1。").arg(file)});
    EXPECT_EQ(m_document.path(), file);
}

TEST_F(TextDocumentTest, SaveWritesTheDocumentBackInTheEncodingItWasOpenedIn) {
    const QString opened = QString::fromUtf8("旧文本 old");
    const QString edited = QString::fromUtf8("繁體打印機 new\r\n");
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after;
    };
    const Case cases[] = {
        {"utf8.txt", opened.toUtf8(), edited.toUtf8()},
        {"bom.txt", "\xEF\xBB\xBF" + opened.toUtf8(), "\xEF\xBB\xBF" + edited.toUtf8()},
        {"gbk.txt", ToAnsi(opened), ToAnsi(edited)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = write(c.name, c.before);
        open(file);
        m_host.content = edited;
        m_document.save();
        EXPECT_EQ(read(file).toHex(), c.after.toHex());
        // Save As writes a copy of the same document: same encoding.
        const QString copy = path(QString("copy-") + c.name);
        m_host.answers.push_back(copy);
        m_document.saveAs();
        EXPECT_EQ(read(copy).toHex(), c.after.toHex());
    }
    EXPECT_TRUE(m_host.errors.isEmpty());

    // Without a document (after Close) the text is written in UTF-8.
    m_document.close();
    m_host.content = edited;
    const QString fresh = path("fresh.txt");
    m_host.answers.push_back(fresh);
    m_document.save();
    EXPECT_EQ(read(fresh).toHex(), edited.toUtf8().toHex());
    EXPECT_TRUE(m_host.errors.isEmpty());
}

TEST_F(TextDocumentTest, GbkDocumentWithTextGbkCannotHoldIsSavedInUtf8AndSaysSo) {
    const QString text = QString::fromUtf8("打印 \xF0\x9F\x98\x80 ₩");  // an emoji and the won sign
    struct Case {
        int chinese;
        QString message;
    };
    const Case cases[] = {
        {1, QString::fromUtf8("内容含有 GBK 无法表示的字符，%1 已改用 UTF-8 编码保存。")},
        {0,
         "The text holds characters GBK cannot represent: %1 was saved in UTF-8 instead of "
         "GBK."},
    };
    for (const Case& c : cases) {
        m_host.language = c.chinese;
        const QString file = write(QString("gbk%1.txt").arg(c.chinese), ToAnsi("欢迎"));
        open(file);
        m_host.errors.clear();
        m_host.content = text;
        m_document.save();
        EXPECT_EQ(read(file), text.toUtf8());
        EXPECT_EQ(m_host.errors, QStringList{c.message.arg(file)});

        // The file is UTF-8 now, and stays so without a further word.
        m_host.errors.clear();
        m_host.content = QString::fromUtf8("欢迎");
        m_document.save();
        EXPECT_EQ(read(file), QString::fromUtf8("欢迎").toUtf8());
        EXPECT_TRUE(m_host.errors.isEmpty());
    }

    // Save As writes its copy in UTF-8 and says so; the document itself stays GBK.
    const QString document = write("still-gbk.txt", ToAnsi("欢迎"));
    open(document);
    m_host.errors.clear();
    m_host.content = text;
    const QString copy = path("copy.txt");
    m_host.answers.push_back(copy);
    m_document.saveAs();
    EXPECT_EQ(read(copy), text.toUtf8());
    EXPECT_EQ(m_host.errors.size(), 1);
    m_host.content = QString::fromUtf8("打印机");
    m_document.save();
    EXPECT_EQ(read(document), ToAnsi(QString::fromUtf8("打印机")));
}

// The bytes run out of room half-way: the message says the file cannot be written and why,
// in the interface language, and the file keeps its old text.
TEST_F(TextDocumentTest, WriteFailureSaysTheFileCannotBeWrittenWithTheReason) {
    const QString file = write("doc.txt", "document");
    open(file);
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    struct Case {
        int chinese;
        QString message;
    };
    const Case cases[] = {
        {1, QString::fromUtf8("无法写入 %1：%2").arg(file, reason)},
        {0, QString("Cannot write %1: %2").arg(file, reason)},
    };
    for (const Case& c : cases) {
        m_host.language = c.chinese;
        m_host.errors.clear();
        m_host.content = "a longer text than the limit";
        {
            FileSizeLimit limit(4);
            m_document.save();
        }
        EXPECT_EQ(m_host.errors, QStringList{c.message});
        EXPECT_EQ(read(file), "document");
    }
    EXPECT_EQ(QDir(m_state.dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.txt"});
}

TEST_F(TextDocumentTest, DroppedFileBecomesTheDocumentWithoutRenamingTheMenu) {
    const QString chinese = QString::fromUtf8("欢迎使用打印机\r\nline 2");
    const QString gbk = write("gbk.txt", ToAnsi(chinese));
    const QString linked = path("link-to-link");
    ASSERT_TRUE(QFile::link(gbk, path("link")));
    ASSERT_TRUE(QFile::link(path("link"), linked));
    struct Case {
        const char* what;
        QString dropped;
        QString document;
        QString text;
    };
    const Case cases[] = {
        {"UTF-8", write("utf8.txt", chinese.toUtf8()), path("utf8.txt"), chinese},
        {"GBK", gbk, gbk, chinese},
        {"zero byte", write("zero.bin", QByteArray("before\0after", 12)), path("zero.bin"),
         "before"},
        {"a link to a link: the target", linked, gbk, chinese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_host.content = "before the drop";
        EXPECT_TRUE(m_document.openDropped(c.dropped));
        EXPECT_EQ(m_host.content, c.text);
        EXPECT_EQ(m_document.path(), c.document);
    }
    EXPECT_TRUE(m_host.menu.isEmpty());
    EXPECT_TRUE(m_host.errors.isEmpty());

    // Save writes the dropped GBK file back in GBK.
    m_host.content = QString::fromUtf8("改过的");
    m_document.save();
    EXPECT_EQ(read(gbk), ToAnsi(QString::fromUtf8("改过的")));
}

TEST_F(TextDocumentTest, DropOfAnythingButARegularFileChangesNothing) {
    const QString document = write("doc.txt", "document");
    open(document);
    m_host.content = "edited";
    m_host.menu.clear();
    const QString folder = path("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = path("fifo");
    FifoWatchdog watchdog(fifo);
    ASSERT_TRUE(watchdog.made());
    const QString dangling = path("dangling");
    ASSERT_TRUE(QFile::link(path("gone.txt"), dangling));
    const QString toFolder = path("to-folder");
    ASSERT_TRUE(QFile::link(folder, toFolder));

    // Silently: folders, missing files, links to neither, pipes, devices.
    for (const QString& dropped :
         {folder, path("missing.txt"), dangling, toFolder, fifo, QString("/dev/null")}) {
        EXPECT_FALSE(m_document.openDropped(dropped)) << dropped.toStdString();
    }
    EXPECT_TRUE(m_host.errors.isEmpty());

    // A regular file that cannot be read is reported. Reading a process's memory at offset 0
    // fails with an I/O error even for root.
    EXPECT_FALSE(m_document.openDropped("/proc/self/mem"));
    EXPECT_EQ(m_host.errors, QStringList{QString::fromUtf8("读取 /proc/self/mem 时发生错误。")});

    EXPECT_EQ(m_host.content, "edited");
    EXPECT_EQ(m_document.path(), document);
    EXPECT_TRUE(m_host.menu.isEmpty());
    EXPECT_FALSE(watchdog.fired());
}

// The main window hands a drop on its content box to the document.
class DropOnMainWindowTest : public MainWindowTest {};

TEST_F(DropOnMainWindowTest, DroppedFileLoadsIntoTheContentBox) {
    start();
    const QString file = guard.dir() + "/dropped.txt";
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ToAnsi(QString::fromUtf8("第一行\r\n第二行")));
    }
    auto* content = ctl<QPlainTextEdit>(IDC_CONTENT);
    ASSERT_NE(content, nullptr);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(content->viewport(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(content->viewport(), &drop);

    EXPECT_EQ(content->toPlainText(), QString::fromUtf8("第一行\n第二行"));
    EXPECT_EQ(window->document().path(), file);
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
