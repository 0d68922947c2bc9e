#include "ui/windows_font.h"

// A font named by its Windows face, followed by the metric-compatible face Debian ships, so the
// texts keep the widths the layout was made for. Chinese characters come from the system's
// fallback (a CJK font).
QFont WindowsFont(const QString& face, int pointSize) {
    QFont font(face, pointSize);
    font.setFamilies({face, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    return font;
}
