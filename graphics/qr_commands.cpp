#include "graphics/qr_commands.h"

#include "core/ansi_text.h"
#include "graphics/qr_messages.h"
#include "link/link_manager.h"

QStringList QrLevelTexts() {
    return {QStringLiteral("7%"), QStringLiteral("15%"), QStringLiteral("25%"),
            QStringLiteral("30%")};
}

QStringList QrScaleTexts() {
    QStringList texts;
    for (int n = kQrScaleMin; n <= kQrScaleMax; ++n) {
        texts << QString::number(n);
    }
    return texts;
}

Bytes QrModuleSizeCommand(int moduleSize) {
    return {0x1B, 0x40, 0x0A, 0x1D, 0x28, 0x6B, 0x30, 0x67, static_cast<std::uint8_t>(moduleSize)};
}

Bytes QrErrorLevelCommand(int levelIndex) {
    // The printer's level bytes, lowest to highest.
    constexpr std::uint8_t kLevels[] = {0x48, 0x49, 0x50, 0x51};
    const std::uint8_t level = levelIndex >= 0 && levelIndex < 4 ? kLevels[levelIndex] : kLevels[0];
    return {0x1D, 0x28, 0x6B, 0x30, 0x69, level};
}

std::optional<Bytes> QrStoreDataCommand(const QByteArray& data) {
    if (data.size() > kQrMaxDataBytes) {
        return std::nullopt;
    }
    const int k = static_cast<int>(data.size()) + 1;
    Bytes bytes{0x1D,
                0x28,
                0x6B,
                0x30,
                0x80,
                static_cast<std::uint8_t>(k & 0xFF),
                static_cast<std::uint8_t>(k >> 8)};
    bytes.insert(bytes.end(), data.cbegin(), data.cend());
    bytes.push_back(0x00);
    return bytes;
}

Bytes QrPrintCommand(bool cut) {
    if (cut) {
        return {0x1D, 0x28, 0x6B, 0x30, 0x81, 0x1B, 0x4A, 0xFA, 0x1D, 0x56, 0x01};
    }
    return {0x1D, 0x28, 0x6B, 0x30, 0x81, 0x1B, 0x4A, 0xC8};
}

QrSendResult SendQrCode(LinkManager& links, const QString& text, int levelIndex, int moduleSize,
                        bool cut) {
    if (text.isEmpty()) {
        return QrSendResult::Empty;
    }
    // Built before anything is sent: a text that cannot be carried sends nothing at all.
    const QByteArray bytes = ToAnsi(text);
    const std::optional<Bytes> data = QrStoreDataCommand(bytes);
    if (!data) {
        return QrSendResult::TooLong;
    }
    if (bytes.size() > QrCapacity(bytes, levelIndex)) {
        return QrSendResult::TooLongForLevel;
    }
    bool ok = links.SendToPrinter(QrModuleSizeCommand(moduleSize)) != 0;
    ok = links.SendToPrinter(QrErrorLevelCommand(levelIndex)) != 0 && ok;
    ok = links.SendToPrinter(*data) != 0 && ok;
    ok = links.SendToPrinter(QrPrintCommand(cut)) != 0 && ok;
    return ok ? QrSendResult::Sent : QrSendResult::Failed;
}

int QrCapacity(const QByteArray& data, int levelIndex) {
    // Version 40 at levels L, M, Q, H.
    static constexpr int kNumeric[] = {7089, 5596, 3993, 3057};
    static constexpr int kAlphanumeric[] = {4296, 3391, 2420, 1852};
    static constexpr int kBytes[] = {2953, 2331, 1663, 1273};
    const int level = levelIndex >= 0 && levelIndex < 4 ? levelIndex : 0;
    static const QByteArray kAlphanumericSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    bool digits = true;
    bool alphanumeric = true;
    for (const char c : data) {
        digits = digits && c >= '0' && c <= '9';
        alphanumeric = alphanumeric && kAlphanumericSet.contains(c);
    }
    return digits ? kNumeric[level] : alphanumeric ? kAlphanumeric[level] : kBytes[level];
}

QString QrSendRefusal(QrSendResult result, const QString& text, bool chinese, int levelIndex) {
    using namespace qr_messages;
    switch (result) {
        case QrSendResult::Empty:
            return Text(kEmpty, chinese);
        case QrSendResult::TooLong:
            return Text(kTooLong, chinese).arg(ToAnsi(text).size()).arg(kQrMaxDataBytes);
        case QrSendResult::TooLongForLevel: {
            const QByteArray bytes = ToAnsi(text);
            const int level = levelIndex >= 0 && levelIndex < 4 ? levelIndex : 0;
            return Text(kTooLongForLevel, chinese)
                .arg(bytes.size())
                .arg(QrLevelTexts().value(level))
                .arg(QrCapacity(bytes, levelIndex));
        }
        default:
            return QString();
    }
}
