#include "config/bluetooth_frame.h"

#include "core/ansi_text.h"
#include "link/settings_command.h"

namespace {

void Append(Bytes& bytes, const QByteArray& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

}  // namespace

BluetoothFrameResult BuildBluetoothFrame(const BluetoothLines& lines, Bytes& frame,
                                         std::size_t* size) {
    frame.clear();
    Bytes built = SettingsCommand(0x62, {0x74, 0x73, 0x0D, 0x0A});
    const std::size_t headerSize = built.size();
    if (lines.sendName) {
        Append(built, "AT+NAME" + ToAnsi(lines.name) + "\r\n");
    }
    if (lines.sendPin) {
        Append(built, "AT+PIN" + ToAnsi(lines.pin) + "\r\n\r\n");
    }
    if (lines.sendUser) {
        Append(built, ToAnsi(lines.user) + "\r\n");
    }
    if (built.size() == headerSize) {
        if (size) {
            *size = 0;
        }
        return BluetoothFrameResult::NoLine;
    }
    built.insert(built.end(), {0x00, 0x00});
    if (size) {
        *size = built.size();
    }
    if (built.size() > kBluetoothFrameCapacity) {
        return BluetoothFrameResult::TooLong;
    }
    frame = std::move(built);
    return BluetoothFrameResult::Ready;
}
