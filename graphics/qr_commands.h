#pragma once

// The printer's own QR code commands (GS ( k, cn 0x30) and the QR dialog's Send Data over them.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/bytes.h"

class LinkManager;

// The level list ("7%", "15%", "25%", "30%") and the module sizes ("1" to "16"), in list order.
QStringList QrLevelTexts();
QStringList QrScaleTexts();
inline constexpr int kQrScaleMin = 1;
inline constexpr int kQrScaleMax = 16;

// The most data bytes function 0x80 carries: its length counts the data and one zero byte in
// 16 bits.
inline constexpr int kQrMaxDataBytes = 0xFFFF - 1;

// Initialise, a line feed, then function 0x67: the module size (1..16).
Bytes QrModuleSizeCommand(int moduleSize);
// Function 0x69: the error-correction level by its list position (0..3 give 0x48, 0x49, 0x50,
// 0x51; any other position the lowest level).
Bytes QrErrorLevelCommand(int levelIndex);
// Function 0x80: store `data` and a zero byte, the length in kL kH. Nothing when the data are
// longer than kQrMaxDataBytes: the length would not fit.
std::optional<Bytes> QrStoreDataCommand(const QByteArray& data);
// Function 0x81: print the stored code, then feed 250 dots and cut, or feed 200 dots.
Bytes QrPrintCommand(bool cut);

enum class QrSendResult { Sent, Failed, Empty, TooLong, TooLongForLevel };

// The most characters of this text a QR code holds at the level (list position; any other is
// the lowest): the largest symbol, in the densest mode the whole text allows (digits only,
// the alphanumeric set, or bytes).
int QrCapacity(const QByteArray& data, int levelIndex);

// Empty, TooLong and TooLongForLevel: refused before anything was sent.
inline bool IsQrRefusal(QrSendResult result) {
    return result == QrSendResult::Empty || result == QrSendResult::TooLong ||
           result == QrSendResult::TooLongForLevel;
}

// Send Data: the module size, the level, the text in the printer's 8-bit code page and the
// print, each with its own send; a failed send does not stop the later ones. An empty text or
// one too long to carry sends nothing. Failed when any send failed (the status says why).
QrSendResult SendQrCode(LinkManager& links, const QString& text, int levelIndex, int moduleSize,
                        bool cut);

// The message for an empty or too long text, in the interface language.
QString QrSendRefusal(QrSendResult result, const QString& text, bool chinese, int levelIndex = 0);
