// A settings file the program must not trust: far too large, or on a file system that refuses
// writes. Either way the program runs on and the file stays whole.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "core/main_window_settings.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "tests/core/ini_file_fixture.h"

namespace {

class SettingsFileFaultTest : public IniFileFixture {
protected:
    // The text, then zero bytes up to `size` (a sparse file: no disk space, no time).
    void putPadded(const QByteArray& text, qint64 size) const {
        put(text);
        QFile file(path());
        ASSERT_TRUE(file.resize(size));
    }
};

TEST_F(SettingsFileFaultTest, FileOverTheLimitIsRefusedUnreadAndNeverWritten) {
    const QByteArray text = "[Printer Set]\nBaudRate Select=115200\n[SET]\nBtName=big\n";
    // Hundreds of megabytes, and the smallest file that is too large.
    for (const qint64 size : {qint64{300} * 1024 * 1024, kMaxIniFileSize + 1}) {
        SCOPED_TRACE(size);
        putPadded(text, size);
        IniFile ini = file();
        EXPECT_EQ(ini.state(), IniFile::State::TooLarge);
        EXPECT_EQ(IniSnapshot(ini).state(), IniFile::State::TooLarge);
        EXPECT_EQ(ReadMainWindowSettings(ini), MainWindowSettings{});
        EXPECT_EQ(ini.readString(QStringLiteral("SET"), QStringLiteral("BtName"),
                                 QStringLiteral("default"), 128),
                  QStringLiteral("default"));

        EXPECT_FALSE(ini.writeString(QStringLiteral("SET"), QStringLiteral("BtName"), "new"));
        WriteMainWindowSettings(ini, MainWindowSettings{});
        EXPECT_EQ(QFileInfo(path()).size(), size);
        QFile check(path());
        ASSERT_TRUE(check.open(QIODevice::ReadOnly));
        EXPECT_EQ(check.read(text.size()), text);
    }
}

TEST_F(SettingsFileFaultTest, FileAtTheLimitIsRead) {
    putPadded("[SET]\nBtName=fits\n", kMaxIniFileSize);
    IniFile ini = file();
    EXPECT_EQ(ini.state(), IniFile::State::Readable);
    EXPECT_EQ(ini.readString(QStringLiteral("SET"), QStringLiteral("BtName"), QString(), 128),
              QStringLiteral("fits"));
}

TEST_F(SettingsFileFaultTest, RefusalIsToldWithTheFileInBothLanguages) {
    const QString en = SettingsFileTooLargeText(QStringLiteral("/opt/t/Printer.ini"), false);
    EXPECT_EQ(en, QStringLiteral("The settings file /opt/t/Printer.ini is larger than 1 MiB and "
                                 "was not read. The program runs on its default settings and "
                                 "leaves the file unchanged."));
    const QString zh = SettingsFileTooLargeText(QStringLiteral("/opt/t/Printer.ini"), true);
    EXPECT_TRUE(zh.contains(QStringLiteral("/opt/t/Printer.ini")));
    EXPECT_TRUE(zh.contains(QStringLiteral("1 MiB")));
    EXPECT_NE(zh, en);
}

// Runs `body` in a child process with a mount namespace of its own, so that it can mount over
// the test folder; the child's exit code, 77 when mounts cannot be made here.
int InOwnMountNamespace(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            _exit(77);
        }
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The folder of the file mounted read-only: the write fails, the old file stays whole and no
// temporary file is left behind.
TEST_F(SettingsFileFaultTest, ReadOnlyFileSystemLeavesTheOldFileWhole) {
    const QByteArray old = "[SET]\nBtName=old\nUnknown=kept\n";
    put(old);
    const QByteArray dir = QFile::encodeName(m_dir.path());
    const int result = InOwnMountNamespace([&] {
        if (mount(dir.constData(), dir.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, dir.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
                0) {
            return 77;  // no right to make mounts here
        }
        IniFile ini(path());
        const bool refused =
            !ini.writeString(QStringLiteral("SET"), QStringLiteral("BtName"), "new") &&
            ini.readString(QStringLiteral("SET"), QStringLiteral("BtName"), QString(), 128) ==
                QStringLiteral("old");
        return refused ? 0 : 1;
    });
    if (result == 77) {
        GTEST_SKIP() << "mount namespaces are not allowed here";
    }
    EXPECT_EQ(result, 0) << "the write was not refused";
    EXPECT_EQ(bytes(), old);
    EXPECT_EQ(Entries(m_dir.path()), QStringList{QStringLiteral("Printer.ini")});
}

// The file on a file system with no room left: the write that would make it larger fails, and
// the old file is whole and alone beside the filler (checked inside the child, where the small
// file system is mounted).
TEST_F(SettingsFileFaultTest, FullFileSystemLeavesTheOldFileWhole) {
    const QByteArray old = "[SET]\nBtName=old\nUnknown=kept\n";
    const QByteArray dir = QFile::encodeName(m_dir.path());
    const int result = InOwnMountNamespace([&] {
        if (mount("tmpfs", dir.constData(), "tmpfs", 0, "size=64k") != 0) {
            return 77;
        }
        put(old);
        QFile filler(m_dir.filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly)) {
            return 2;
        }
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        IniFile ini(path());
        if (ini.writeString(QStringLiteral("SET"), QStringLiteral("BtName"),
                            QByteArray(32 * 1024, 'n'))) {
            return 3;  // reported written on a full disk
        }
        if (bytes() != old) {
            return 4;
        }
        if (Entries(m_dir.path()) !=
            QStringList{QStringLiteral("filler"), QStringLiteral("Printer.ini")}) {
            return 5;
        }
        return 0;
    });
    if (result == 77) {
        GTEST_SKIP() << "mount namespaces are not allowed here";
    }
    EXPECT_EQ(result, 0) << "3: reported written, 4: old file changed, 5: files left behind";
}

}  // namespace
