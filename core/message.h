#pragma once

#include <QString>

// A user-visible text in both interface languages. Each feature keeps its messages in one
// table of these; the language is chosen when the text is produced (see Text()).
struct Message {
    const char* zh;  // UTF-8
    const char* en;
};

// The text in a language; each caller carries its own choice (a window's or a run's bChinese,
// a link manager's settings).
QString Text(const Message& message, bool chinese);
