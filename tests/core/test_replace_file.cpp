// Writing a user's file whole: new files, replaced files, links, refusals, and a write that
// fails half-way.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/replace_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"

namespace {

class ReplaceFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    QStringList entries() const {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    static mode_t modeOf(const QString& file) {
        struct stat status {};
        EXPECT_EQ(::lstat(QFile::encodeName(file).constData(), &status), 0);
        return status.st_mode;
    }

    QTemporaryDir m_dir;
};

TEST_F(ReplaceFileTest, CreatesAndReplacesKeepingPermissionsAndLinks) {
    const QString file = path("doc.txt");
    ASSERT_TRUE(WriteFileReplacing(file, "first").ok());
    EXPECT_EQ(ReadFileBytes(file), "first");

    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    ASSERT_TRUE(WriteFileReplacing(file, "second, longer").ok());
    EXPECT_EQ(ReadFileBytes(file), "second, longer");
    EXPECT_EQ(modeOf(file) & 07777, 0640u);

    ASSERT_TRUE(WriteFileReplacing(file, QByteArray()).ok());
    EXPECT_EQ(ReadFileBytes(file), QByteArray());

    // Through a link: the target gets the bytes and the link stays a link.
    const QString link = path("link.txt");
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_TRUE(WriteFileReplacing(link, "via link").ok());
    EXPECT_TRUE(S_ISLNK(modeOf(link)));
    EXPECT_EQ(ReadFileBytes(file), "via link");

    // A dangling link: the file it points at is made.
    const QString dangling = path("dangling");
    ASSERT_TRUE(QFile::link(path("made.txt"), dangling));
    ASSERT_TRUE(WriteFileReplacing(dangling, "made").ok());
    EXPECT_TRUE(S_ISLNK(modeOf(dangling)));
    EXPECT_EQ(ReadFileBytes(path("made.txt")), "made");

    EXPECT_EQ(entries(), QStringList({"dangling", "doc.txt", "link.txt", "made.txt"}));
}

TEST_F(ReplaceFileTest, RefusesWhatIsNotARegularFileAndReportsTheSystemError) {
    const QString folder = path("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    for (const QString& target : {folder, fifo}) {
        const FileWriteResult result = WriteFileReplacing(target, "text");
        EXPECT_TRUE(result.notRegular) << target.toStdString();
        EXPECT_FALSE(result.ok());
    }
    EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
    EXPECT_TRUE(S_ISDIR(modeOf(folder)));

    const FileWriteResult missing = WriteFileReplacing(path("no/such/file.txt"), "text");
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_FALSE(missing.notRegular);
    EXPECT_EQ(entries(), QStringList({"fifo", "folder"}));
}

// The bytes run out of room half-way: the old content stays, and nothing is left behind.
TEST_F(ReplaceFileTest, WriteThatFailsHalfWayKeepsTheOldContent) {
    const QString file = path("doc.txt");
    WriteFileBytes(file, "old");
    {
        FileSizeLimit limit(4);
        const FileWriteResult replaced = WriteFileReplacing(file, "new and longer");
        EXPECT_EQ(replaced.error, EFBIG);
        const FileWriteResult created = WriteFileReplacing(path("new.txt"), "new and longer");
        EXPECT_EQ(created.error, EFBIG);
    }
    EXPECT_EQ(ReadFileBytes(file), "old");
    EXPECT_EQ(entries(), QStringList({"doc.txt"}));
}

TEST_F(ReplaceFileTest, WritableFileInAFolderThatTakesNoNewFilesIsWrittenInPlace) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into any folder";
    }
    const QString folder = path("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/doc.txt";
    WriteFileBytes(file, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    EXPECT_TRUE(WriteFileReplacing(file, "new").ok());
    EXPECT_EQ(WriteFileReplacing(folder + "/other.txt", "new").error, EACCES);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(ReadFileBytes(file), "new");
    EXPECT_FALSE(QFile::exists(folder + "/other.txt"));
}

}  // namespace
