#include "netadmin/lamp_picture_path.h"

#include <QDir>
#include <QFileInfo>

QString LampPicturePath(const QString& fileName, const QString& executableDir) {
    const QString relative = QStringLiteral("Bmp_Led/") + fileName;
    for (const QString& dir : {QDir::currentPath(), executableDir}) {
        const QFileInfo file(QDir(dir).filePath(relative));
        if (!dir.isEmpty() && file.isFile()) {
            return file.absoluteFilePath();
        }
    }
    return QString();
}
