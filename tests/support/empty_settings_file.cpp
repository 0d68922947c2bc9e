#include "tests/support/empty_settings_file.h"

#include <QFile>
#include <QTemporaryDir>

QString EmptySettingsFile() {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.ini"));
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly)) {
        file.close();
    }
    return path;
}
