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

// The text on one line: every control character (line feed, carriage return, tab, vertical tab,
// form feed, next line, ...) and every line or paragraph separator becomes a space. Status
// texts pass through this, since they carry names typed by hand or read from a file.
QString OneLine(const QString& text);
