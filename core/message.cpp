#include "core/message.h"

QString Text(const Message& message, bool chinese) {
    return QString::fromUtf8(chinese ? message.zh : message.en);
}
