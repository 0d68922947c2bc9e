#include "core/line_breaks.h"

QString ToEditLineBreaks(const QString& fieldText) {
    return QString(fieldText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString ToFieldLineBreaks(const QString& editText) {
    return QString(editText).replace(u'\n', QStringLiteral("\r\n"));
}

QString OneLine(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph) {
            c = u' ';
        }
    }
    return line;
}
