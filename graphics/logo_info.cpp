#include "graphics/logo_info.h"

#include "graphics/logo_messages.h"

using namespace logo_messages;

qint64 LogoSizeFigure(int width, int height) {
    return qint64(width) * (height / 8 + 1);
}

QString LogoInfoLine(const QString& path, int width, int height) {
    return Text(kInfoPath) + path + Text(kInfoWidth).arg(width) + Text(kInfoHeight).arg(height) +
           Text(kInfoSize).arg(LogoSizeFigure(width, height));
}
