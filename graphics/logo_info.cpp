#include "graphics/logo_info.h"

#include "graphics/logo_messages.h"

using namespace logo_messages;

qint64 LogoSizeFigure(int width, int height) {
    return qint64(width) * (height / 8 + 1);
}

QString LogoInfoLine(const QString& path, int width, int height, bool chinese) {
    return Text(kInfoPath, chinese) + path + Text(kInfoWidth, chinese).arg(width) +
           Text(kInfoHeight, chinese).arg(height) +
           Text(kInfoSize, chinese).arg(LogoSizeFigure(width, height));
}
