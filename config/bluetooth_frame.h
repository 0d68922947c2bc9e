#pragma once

// The Bluetooth module's settings: command lines for the module ("AT+NAME" with the device
// name, "AT+PIN" with the PIN, and a free line of the user's) wrapped in one settings command
// of at most 1024 bytes.

#include <QString>
#include <cstddef>

#include "core/bytes.h"

inline constexpr std::size_t kBluetoothFrameCapacity = 1024;

// The lines to send; a text is sent only when its flag is set. Texts are converted to the
// printer's 8-bit code page; the user text keeps its own line breaks (as "\r\n").
struct BluetoothLines {
    bool sendName = true;
    QString name;
    bool sendPin = true;
    QString pin;
    bool sendUser = false;
    QString user;
};

enum class BluetoothFrameResult {
    Ready,    // the frame is in `frame`
    NoLine,   // no flag set: nothing to send
    TooLong,  // the lines would not fit in kBluetoothFrameCapacity bytes
};

// 1F 1B 1F 62 74 73 0D 0A, then "AT+NAME" name 0D 0A, "AT+PIN" PIN 0D 0A 0D 0A, the user text
// 0D 0A (each when its flag is set, in this order), then 00 00. `frame` is left empty unless the
// result is Ready; `size` (when given) gets the number of bytes the frame needs, also when it
// is too long.
BluetoothFrameResult BuildBluetoothFrame(const BluetoothLines& lines, Bytes& frame,
                                         std::size_t* size = nullptr);
