#include "graphics/qr_encoder.h"

#include "core/ansi_text.h"
#include "core/settings.h"
#include "graphics/qr_commands.h"
#include "graphics/qr_symbol.h"
#include "graphics/temp_file.h"

void CQrEncoder::SetQrConFile(const char* settingsPath) {
    QString path = settingsPath ? FromAnsi(QByteArray(settingsPath)) : QString();
    m_settingsPath = path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
}

const char* CQrEncoder::EnQrText(const char* text, const char* /*options*/) {
    m_bitmapPath.clear();
    const IniFile settings(m_settingsPath);
    // A level the list does not have takes the key's own default; so does a scale that is no
    // number. Scales are held to the list's range.
    const QrEcc ecc = QrEccFromText(ReadSetting(settings, kIniQrEccLevel))
                          .value_or(*QrEccFromText(QString::fromUtf8(kIniQrEccLevel.defaultValue)));
    bool isNumber = false;
    int pixels = ReadSetting(settings, kIniQrScale).trimmed().toInt(&isNumber);
    if (!isNumber) {
        pixels = QString::fromUtf8(kIniQrScale.defaultValue).toInt();
    }
    const std::optional<QrSymbol> symbol = EncodeQrSymbol(QByteArray(text ? text : ""), ecc);
    if (!symbol) {
        return nullptr;
    }
    const QString path = QrPreviewBitmapPath();
    const QImage image = QrSymbolImage(*symbol, std::clamp(pixels, kQrScaleMin, kQrScaleMax));
    if (!WriteTempFile(path, BmpFileBytes(image))) {
        return nullptr;
    }
    m_bitmapPath = path;
    m_result = QStringLiteral("QR version %1, %2 x %2 modules")
                   .arg((symbol->width - 17) / 4)
                   .arg(symbol->width)
                   .toLatin1();
    return m_result.constData();
}
