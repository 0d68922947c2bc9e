#pragma once

// Line breaks: fields, text files and the printer take "\r\n"; edit boxes hold "\n".

#include <QString>

// Every "\r\n" as "\n".
QString ToEditLineBreaks(const QString& fieldText);

// Every "\n" as "\r\n".
QString ToFieldLineBreaks(const QString& editText);

// The text as the content box would send it: every line break "\r\n", a "\r\n" kept as it is,
// a lone "\r" untouched.
inline QString ToPrinterLineBreaks(const QString& text) {
    return ToFieldLineBreaks(ToEditLineBreaks(text));
}
