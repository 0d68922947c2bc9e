#include "core/line_breaks.h"

QString ToEditLineBreaks(const QString& fieldText) {
    return QString(fieldText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString ToFieldLineBreaks(const QString& editText) {
    return QString(editText).replace(u'\n', QStringLiteral("\r\n"));
}
