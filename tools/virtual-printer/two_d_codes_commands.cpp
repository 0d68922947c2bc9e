// GS ( k for PDF417 (cn 48), MaxiCode (50), Aztec (53) and DataMatrix (54): each symbology's
// settings and data kept until printed, as the printer keeps them.

#include <algorithm>

#include "tools/virtual-printer/command_steps.h"
#include "tools/virtual-printer/command_table.h"
#include "tools/virtual-printer/escpos_interpreter.h"

namespace {

using namespace command_steps;

constexpr std::uint8_t kStore = 80, kPrint = 81;

const char* SymbologyName(int cn) {
    switch (cn) {
        case kPdf417:
            return "PDF417";
        case kMaxiCode:
            return "MaxiCode";
        case kAztec:
            return "Aztec";
        case kDataMatrix:
            return "DataMatrix";
        default:
            return nullptr;
    }
}

Bytes* StoredData(TwoDimensionalCodes& codes, int cn) {
    switch (cn) {
        case kPdf417:
            return &codes.pdf417.data;
        case kMaxiCode:
            return &codes.maxiCode.data;
        case kAztec:
            return &codes.aztec.data;
        default:
            return &codes.dataMatrix.data;
    }
}

// A symbology's own settings (fn below 80), from the parameter bytes after fn. The meaning for
// the event log, or nothing for a function the symbology does not have.
QString Setting(TwoDimensionalCodes& codes, int cn, int fn, const std::uint8_t* q, std::size_t n) {
    const auto at = [&](std::size_t i) { return i < n ? q[i] : 0; };
    if (n == 0) {
        return {};
    }
    if (cn == kPdf417) {
        Pdf417Settings& s = codes.pdf417;
        switch (fn) {
            case 65:
                s.columns = std::min<int>(q[0], 30);
                return QStringLiteral("columns %1").arg(q[0]);
            case 66:
                s.rows = q[0] == 0 ? 0 : std::clamp<int>(q[0], 3, 90);
                return QStringLiteral("rows %1").arg(q[0]);
            case 67:
                s.moduleWidth = std::clamp<int>(q[0], 2, 8);
                return QStringLiteral("module width %1").arg(q[0]);
            case 68:
                s.rowHeight = std::clamp<int>(q[0], 2, 8);
                return QStringLiteral("row height %1").arg(q[0]);
            case 69:
                if (q[0] == 48) {
                    s.level = std::clamp<int>(at(1) - 48, 0, 8);
                    return QStringLiteral("error correction level %1").arg(s.level);
                }
                s.level = -1;
                s.ratio = std::clamp<int>(at(1), 1, 40);
                return QStringLiteral("error correction %1 %").arg(s.ratio * 10);
            case 70:
                s.truncated = q[0] & 1;
                return s.truncated ? QStringLiteral("truncated") : QStringLiteral("standard");
            default:
                return {};
        }
    }
    if (cn == kMaxiCode && fn == 65) {
        const int mode = q[0] >= 48 ? q[0] - 48 : q[0];
        codes.maxiCode.mode = std::clamp(mode, 2, 6);
        return QStringLiteral("mode %1").arg(codes.maxiCode.mode);
    }
    if (cn == kAztec) {
        AztecSettings& s = codes.aztec;
        switch (fn) {
            case 66:
                s.compact = q[0] == 1 || q[0] == 49;
                s.layers = at(1);
                return QStringLiteral("%1, %2 layers")
                    .arg(s.compact ? QStringLiteral("compact") : QStringLiteral("full range"))
                    .arg(s.layers);
            case 67:
                s.moduleSize = std::clamp<int>(q[0], 2, 16);
                return QStringLiteral("module size %1").arg(q[0]);
            case 69:
                s.errorPercent = std::clamp<int>(q[0], 5, 95);
                return QStringLiteral("error correction %1 %").arg(s.errorPercent);
            default:
                return {};
        }
    }
    if (cn == kDataMatrix) {
        DataMatrixSettings& s = codes.dataMatrix;
        if (fn == 66) {
            s.rectangle = q[0] == 1 || q[0] == 49;
            s.columns = at(1);
            s.rows = at(2);
            return QStringLiteral("%1 %2 x %3")
                .arg(s.rectangle ? QStringLiteral("rectangle") : QStringLiteral("square"))
                .arg(s.rows)
                .arg(s.columns);
        }
        if (fn == 67) {
            s.moduleSize = std::clamp<int>(q[0], 2, 16);
            return QStringLiteral("module size %1").arg(q[0]);
        }
    }
    return {};
}

}  // namespace

void EscPosInterpreter::otherTwoDimensionalCode(const std::uint8_t* p, std::size_t length) {
    const int cn = length > 5 ? p[5] : 0;
    const int fn = length > 6 ? p[6] : 0;
    const char* symbology = SymbologyName(cn);
    const std::size_t shown = std::min<std::size_t>(length, 16);
    if (!symbology) {
        event(name(), QStringLiteral("2D code %1, not rendered").arg(cn), p, shown);
        return;
    }
    const std::uint8_t* q = p + 7;
    const std::size_t n = length > 7 ? length - 7 : 0;
    QString meaning;
    if (fn == kStore && n >= 1) {
        StoredData(m_mode.codes, cn)->assign(q + 1, q + n);
        meaning = QStringLiteral("%1 data, %2 bytes").arg(QLatin1String(symbology)).arg(n - 1);
    } else if (fn == kPrint) {
        flush();
        QString error;
        const QImage image = TwoDimensionalCodeImage(cn, m_mode.codes, &error);
        if (image.isNull()) {
            meaning = QStringLiteral("print %1: %2, nothing printed")
                          .arg(QLatin1String(symbology), error);
        } else {
            // A quiet zone above and below; the sides get theirs from the paper.
            m_sink.feed(12);
            m_sink.printImage(image, m_mode.align);
            m_sink.feed(12);
            meaning = QStringLiteral("print %1, %2 x %3 dots")
                          .arg(QLatin1String(symbology))
                          .arg(image.width())
                          .arg(image.height());
        }
    } else {
        const QString setting = Setting(m_mode.codes, cn, fn, q, n);
        meaning =
            setting.isEmpty()
                ? QStringLiteral("%1 function %2, taken").arg(QLatin1String(symbology)).arg(fn)
                : QStringLiteral("%1 %2").arg(QLatin1String(symbology), setting);
    }
    event(name(), meaning, p, shown);
}
