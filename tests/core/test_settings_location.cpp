#include "core/settings_location.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "core/main_window_settings.h"
#include "core/settings.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/file_bytes.h"

namespace {

int Mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : -1;
}

// Runs action on a thread that has become nobody, for whom a 0555 folder is not writable
// (root writes everywhere).
void AsNobody(const std::function<void()>& action) {
    std::thread worker([&] {
        if (::syscall(SYS_setresuid, 65534, 65534, 65534) == 0) {
            action();
        }
    });
    worker.join();
}

// A user configuration folder of the test's own ($XDG_CONFIG_HOME), put back afterwards.
class SettingsLocationTest : public ::testing::Test {
protected:
    SettingsLocationTest() : m_saved(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
    ~SettingsLocationTest() override {
        if (m_saved.isNull()) {
            qunsetenv("XDG_CONFIG_HOME");
        } else {
            qputenv("XDG_CONFIG_HOME", m_saved);
        }
    }
    QString userIni() const { return m_config.path() + "/tarnwick/Printer.ini"; }

    AppDirGuard m_state;
    QTemporaryDir m_config;
    QByteArray m_saved;
};

TEST_F(SettingsLocationTest, AWritableProgramFolderKeepsItsOwnFile) {
    EXPECT_EQ(SettingsDirFor(m_state.dir()), m_state.dir());
    EXPECT_EQ(SettingsFilePath(), m_state.dir() + "/Printer.ini");
    EXPECT_TRUE(PrepareSettingsFile(SettingsFilePath()));
    EXPECT_FALSE(QFile::exists(SettingsFilePath())) << "a portable file is made by its first write";
}

TEST_F(SettingsLocationTest, AFolderTheUserMayNotWriteSendsTheFileToTheUserConfiguration) {
    QTemporaryDir installed;
    ::chmod(QFile::encodeName(installed.path()).constData(), 0555);
    g_strAppDir.set(installed.path());
    QString path;
    AsNobody([&] { path = SettingsFilePath(); });
    EXPECT_EQ(path, userIni());
    ::chmod(QFile::encodeName(installed.path()).constData(), 0755);
}

TEST_F(SettingsLocationTest, TheUserFileIsCreatedPrivateWithTheDefaultsAndStaysPrivate) {
    ASSERT_TRUE(PrepareSettingsFile(userIni()));
    EXPECT_EQ(Mode(m_config.path() + "/tarnwick"), 0700);
    EXPECT_EQ(Mode(userIni()), 0600);
    EXPECT_EQ(ReadMainWindowSettings(IniFile(userIni())), MainWindowSettings());
    EXPECT_TRUE(ReadFileBytes(userIni()).contains("Language=1"));

    // Written again (the Wi-Fi key lives here): the mode stays.
    IniFile file(userIni());
    WriteSetting(file, kIniComName, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(Mode(userIni()), 0600);
    ASSERT_TRUE(PrepareSettingsFile(userIni()));  // an existing file keeps its content
    EXPECT_EQ(ReadSetting(IniFile(userIni()), kIniComName), QStringLiteral("/dev/ttyUSB0"));

    // A file others could read is made private.
    ::chmod(QFile::encodeName(userIni()).constData(), 0644);
    ASSERT_TRUE(PrepareSettingsFile(userIni()));
    EXPECT_EQ(Mode(userIni()), 0600);
}

TEST_F(SettingsLocationTest, DataIsFoundBesideTheExecutableFirst) {
    QDir(m_state.dir()).mkdir("Text_Sample");
    EXPECT_EQ(ProgramDataDir(m_state.dir()), m_state.dir());
    QTemporaryDir bare;
    const QString expected =
        QFileInfo(InstalledDataDir()).isDir() ? InstalledDataDir() : bare.path();
    EXPECT_EQ(ProgramDataDir(bare.path()), expected);
}

}  // namespace
