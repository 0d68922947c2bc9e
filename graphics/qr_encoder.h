#pragma once

// The QR preview encoder the QR dialog calls, in two steps and with 8-bit texts:
//
//     CQrEncoder encoder;
//     encoder.SetQrConFile(settingsPathWithDoubledBackslashes);
//     const char* result = encoder.EnQrText(text, "");
//
// It reads the "QR" keys of the settings file ("ECCLevel" 7% / 15% / 25% / 30%, "Scale" pixels
// per module), encodes the text and writes the symbol as a Windows bitmap to
// QrPreviewBitmapPath(). On success the result is a text that sorts after "(null)"; on failure
// it is null.

#include <QByteArray>
#include <QString>

class CQrEncoder {
public:
    // The settings file, in the 8-bit code page; a doubled backslash stands for one.
    void SetQrConFile(const char* settingsPath);
    // Encodes `text` (8-bit, zero-terminated). `options` is accepted and not used. The result
    // stays valid until the next call.
    const char* EnQrText(const char* text, const char* options);

    // Where the last successful call left the picture.
    const QString& bitmapPath() const { return m_bitmapPath; }

private:
    QString m_settingsPath;
    QString m_bitmapPath;
    QByteArray m_result;
};
