#include "tests/support/empty_settings_file.h"

#include <QFile>
#include <QTemporaryDir>

QString EmptySettingsFile() {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.ini"));
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly)) {
        file.close();
        // Readable by everyone: some runs drop to another user (an unprivileged caller).
        const auto readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QFile::setPermissions(dir.path(), readable | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                              QFileDevice::ExeOther);
        QFile::setPermissions(path, readable);
    }
    return path;
}
