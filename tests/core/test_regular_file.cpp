// Reading the user's files: only regular files are read, nothing on the way waits, and sizes
// past 4 GiB stay whole.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "core/file_errors.h"
#include "core/mapped_file.h"
#include "core/regular_file.h"
#include "tests/support/fifo_watchdog.h"

namespace {

QString Denied(const QString& path) {
    return QString::fromUtf8("拒绝访问 %1。").arg(path);
}
QString NotFound(const QString& path) {
    return QString::fromUtf8("没有找到 %1。").arg(path);
}
QString ReadError(const QString& path) {
    return QString::fromUtf8("读取 %1 时发生错误。").arg(path);
}

class RegularFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    QTemporaryDir m_dir;
};

TEST_F(RegularFileTest, ReadsRegularFilesWhole) {
    QByteArray big(300 * 1024, '\0');
    for (qsizetype i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>(i * 7);
    }
    const QString target = write("target.bin", big);
    const QString link = path("link");
    ASSERT_TRUE(QFile::link(target, link));
    struct Case {
        const char* what;
        QString path;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"several read chunks", target, big},
        {"through a link", link, big},
        {"empty", write("empty", QByteArray()), QByteArray()},
        {"with zero bytes", write("zeros", QByteArray("a\0b", 3)), QByteArray("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        const auto bytes = ReadWholeFile(c.path, &error);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_TRUE(*bytes == c.bytes);
        EXPECT_TRUE(error.isEmpty());
    }
}

TEST_F(RegularFileTest, KernelFilesThatReportNoSizeAreReadToTheirEnd) {
    QString error;
    const auto status = ReadWholeFile("/proc/self/status", &error);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->startsWith("Name:"));
    EXPECT_TRUE(status->contains("\nPid:"));

    // Reading a process's memory at offset 0 fails with an I/O error even for root.
    EXPECT_FALSE(ReadWholeFile("/proc/self/mem", &error));
    EXPECT_EQ(error, ReadError("/proc/self/mem"));
}

// A FIFO would block the opening until a writer came; /dev/zero would grow without end.
TEST_F(RegularFileTest, AnythingButARegularFileIsRefusedWithoutWaiting) {
    const QString fifo = path("fifo");
    FifoWatchdog watchdog(fifo);
    ASSERT_TRUE(watchdog.made());
    const QString folder = path("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString linkToFifo = path("to-fifo");
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));
    const QString missing = path("missing");
    const QString dangling = path("dangling");
    ASSERT_TRUE(QFile::link(path("gone"), dangling));
    struct Case {
        QString path;
        QString error;
    };
    // /dev/zero comes last and only after the others passed: read by mistake, it would fill
    // the memory.
    const Case cases[] = {
        {fifo, Denied(fifo)},
        {linkToFifo, Denied(linkToFifo)},
        {"/dev/null", Denied("/dev/null")},
        {folder, Denied(folder)},
        {missing, NotFound(missing)},
        {dangling, NotFound(dangling)},
        {QString(), NotFound(QString())},
        {"/dev/zero", Denied("/dev/zero")},
    };
    for (const Case& c : cases) {
        if (HasFailure()) {
            break;
        }
        SCOPED_TRACE(c.path.toStdString());
        QString error;
        EXPECT_FALSE(ReadWholeFile(c.path, &error).has_value());
        EXPECT_EQ(error, c.error);
        error.clear();
        EXPECT_FALSE(MappedFile::open(c.path, &error).has_value());
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(IsRegularFile(c.path));
    }
    EXPECT_FALSE(watchdog.fired());
}

TEST_F(RegularFileTest, UnreadableFileIsAccessDenied) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads files whatever their permissions";
    }
    const QString locked = write("locked", "secret");
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    QString error;
    EXPECT_FALSE(ReadWholeFile(locked, &error).has_value());
    EXPECT_EQ(error, Denied(locked));
}

// A sparse file just past 4 GiB: its size does not fit 32 bits, and only the end holds data.
TEST_F(RegularFileTest, MappedFileKeepsSizesPastFourGibibytes) {
    const QString big = path("big.bin");
    const std::int64_t size = (std::int64_t{1} << 32) + 5;
    {
        const int fd = ::open(QFile::encodeName(big).constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ASSERT_EQ(::pwrite(fd, "\x01tail", 5, size - 5), 5);
        ::close(fd);
    }
    QString error;
    const auto mapped = MappedFile::open(big, &error);
    ASSERT_TRUE(mapped.has_value()) << error.toStdString();
    EXPECT_EQ(mapped->size(), size);
    EXPECT_EQ(mapped->data()[0], 0);
    EXPECT_EQ(std::memcmp(mapped->data() + size - 5, "\x01tail", 5), 0);
    EXPECT_EQ(mapped->data()[size - 6], 0);
}

TEST_F(RegularFileTest, MappedFileOfSmallEmptyAndKernelFiles) {
    QString error;
    auto small = MappedFile::open(write("small", "\x1B@hello"), &error);
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(small->data()), small->size()),
              "\x1B@hello");

    const auto empty = MappedFile::open(write("empty", QByteArray()), &error);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->size(), 0);
    EXPECT_NE(empty->data(), nullptr);

    // Reports size 0 but has content: read rather than mapped.
    const auto status = MappedFile::open("/proc/self/status", &error);
    ASSERT_TRUE(status.has_value());
    EXPECT_GT(status->size(), 5);
    EXPECT_EQ(std::memcmp(status->data(), "Name:", 5), 0);

    // Moving hands the mapping over; the moved-from object owns nothing.
    MappedFile moved = std::move(*small);
    EXPECT_EQ(moved.size(), 7);
    EXPECT_EQ(std::memcmp(moved.data(), "\x1B@hello", 7), 0);
    EXPECT_EQ(small->size(), 0);
}

TEST(ResolveShortcut, FollowsLinkChainsAndKeepsWhatCannotBeFollowed) {
    QTemporaryDir dir;
    const QString target = dir.filePath("target.txt");
    QFile(target).open(QIODevice::WriteOnly);
    const QString first = dir.filePath("first");
    const QString second = dir.filePath("second");
    ASSERT_TRUE(QFile::link(target, first));
    ASSERT_TRUE(QFile::link(first, second));
    const QString loopA = dir.filePath("loop-a");
    const QString loopB = dir.filePath("loop-b");
    ASSERT_TRUE(QFile::link(loopB, loopA));
    ASSERT_TRUE(QFile::link(loopA, loopB));
    const QString dangling = dir.filePath("dangling");
    ASSERT_TRUE(QFile::link(dir.filePath("gone.txt"), dangling));

    EXPECT_EQ(ResolveShortcut(second), target);
    EXPECT_EQ(ResolveShortcut(target), target);
    EXPECT_EQ(ResolveShortcut(loopA), loopA);
    EXPECT_EQ(ResolveShortcut(dangling), dir.filePath("gone.txt"));
    EXPECT_EQ(ResolveShortcut(QString()), QString());
}

}  // namespace
