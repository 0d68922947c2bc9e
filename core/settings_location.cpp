#include "core/settings_location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

#include "core/main_window_settings.h"

#ifndef TARNWICK_DATA_DIR
#define TARNWICK_DATA_DIR "/usr/share/tarnwick"
#endif

namespace {

bool HoldsSamples(const QString& dir) {
    for (const char* folder : {"Text_Sample", "Logo_Sample", "Bmp_Led"}) {
        if (QFileInfo(dir + QLatin1Char('/') + QLatin1String(folder)).isDir()) {
            return true;
        }
    }
    return false;
}

bool SameFolder(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}  // namespace

QString InstalledDataDir() {
    return QString::fromUtf8(TARNWICK_DATA_DIR);
}

QString ProgramDataDir(const QString& executableDir) {
    if (HoldsSamples(executableDir) || !QFileInfo(InstalledDataDir()).isDir()) {
        return executableDir;
    }
    return InstalledDataDir();
}

QString SettingsDirFor(const QString& programDir) {
    // Even root keeps its settings out of the installed data directory.
    const bool writable = ::access(QFile::encodeName(programDir).constData(), W_OK) == 0;
    if (writable && !SameFolder(programDir, InstalledDataDir())) {
        return programDir;
    }
    return UserSettingsDir();
}

QString UserSettingsDir() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        base = QDir::homePath() + QStringLiteral("/.config");
    }
    return base + QStringLiteral("/tarnwick");
}

bool PrepareSettingsFile(const QString& path) {
    const QFileInfo info(path);
    if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(UserSettingsDir())) {
        return true;
    }
    if (!QDir().mkpath(info.path())) {
        return false;
    }
    ::chmod(QFile::encodeName(info.path()).constData(), 0700);
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0) {
        return (st.st_mode & 077) == 0 || ::chmod(name.constData(), 0600) == 0;
    }
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    IniFile file(path);
    WriteMainWindowSettings(file, MainWindowSettings());
    return true;
}
