// The GS commands of the interpreter: cuts, character size, reverse, barcodes, QR codes (the
// standard GS ( k form, the short form Tarnwick's QR test sends, ESC Z), black mark.

#include <QByteArray>
#include <algorithm>

#include "tools/virtual-printer/command_steps.h"
#include "tools/virtual-printer/command_table.h"
#include "tools/virtual-printer/escpos_interpreter.h"
#include "tools/virtual-printer/model_profile.h"

namespace {

using namespace command_steps;

QString Latin(const Bytes& data) {
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(data.data()),
                                          static_cast<qsizetype>(data.size())));
}

const char* BarcodeName(std::uint8_t m) {
    static const char* const kNames[] = {"UPC-A", "UPC-E",   "EAN13",  "EAN8",   "CODE39",
                                         "ITF",   "CODABAR", "CODE93", "CODE128"};
    if (m <= 6) {
        return kNames[m];
    }
    if (m >= 65 && m <= 73) {
        return kNames[m - 65];
    }
    static const char* const kGs1Names[] = {"GS1-128", "GS1 DataBar", "GS1 DataBar truncated",
                                            "GS1 DataBar limited", "GS1 DataBar expanded"};
    if (m >= 74 && m <= 78) {
        return kGs1Names[m - 74];
    }
    return "unknown symbology";
}

char QrLevel(std::uint8_t e) {
    switch (e) {
        case 0x31:
        case 0x49:
            return 'M';
        case 0x32:
        case 0x50:
            return 'Q';
        case 0x33:
        case 0x51:
            return 'H';
        default:
            return 'L';
    }
}

}  // namespace

void EscPosInterpreter::cutCommand(const std::uint8_t* p, std::size_t length) {
    const std::uint8_t m = p[2];
    const bool withFeed = length == 4;
    const bool partial = m == 1 || m == 49 || m == 66 || m == 98 || m == 104;
    const int feed = withFeed ? p[3] : 0;
    cut(partial, feed);
    event(name(),
          QStringLiteral("%1 cut%2")
              .arg(partial ? QStringLiteral("partial") : QStringLiteral("full"))
              .arg(withFeed ? QStringLiteral(" after feeding %1 dots").arg(feed) : QString()),
          p, length);
}

void EscPosInterpreter::characterSize(const std::uint8_t* p, std::size_t length) {
    m_mode.style.widthScale = ((p[2] >> 4) & 0x07) + 1;
    m_mode.style.heightScale = (p[2] & 0x07) + 1;
    event(name(),
          QStringLiteral("character size: width x%1, height x%2")
              .arg(m_mode.style.widthScale)
              .arg(m_mode.style.heightScale),
          p, length);
}

void EscPosInterpreter::reverse(const std::uint8_t* p, std::size_t length) {
    m_mode.style.reverse = p[2] & 1;
    event(name(),
          QStringLiteral("reverse printing %1")
              .arg(m_mode.style.reverse ? QStringLiteral("on") : QStringLiteral("off")),
          p, length);
}

void EscPosInterpreter::barcodeSetting(const std::uint8_t* p, std::size_t length) {
    if (p[1] == 'h') {
        m_mode.barcode.height = std::max<int>(1, p[2]);
    } else if (p[1] == 'w') {
        m_mode.barcode.moduleWidth = std::clamp<int>(p[2], 1, 6);
    } else if (p[1] == 'H') {
        m_mode.barcode.textPosition = p[2] & 3;
    }
    event(name(),
          p[1] == 'h'   ? QStringLiteral("barcode height %1 dots").arg(p[2])
          : p[1] == 'w' ? QStringLiteral("barcode module width %1").arg(p[2])
          : p[1] == 'H' ? QStringLiteral("barcode text position %1").arg(p[2])
                        : QStringLiteral("setting %1").arg(Hex(p + 2, 1)),
          p, length);
}

void EscPosInterpreter::statusRequest(const std::uint8_t* p, std::size_t length) {
    if (p[1] == 'I') {
        printerInformation(p, length);
        return;
    }
    // GS r has its own bit layouts, without the fixed bits of DLE EOT, so that a host tells
    // the replies apart: 1 the paper sensors (near end bits 0-1, paper out bits 2-3), 2 the
    // drawer connector (bit 0).
    const int n = p[2] >= '0' ? p[2] - '0' : p[2];
    std::uint8_t answer = 0;
    if (n == 1) {
        answer = (m_conditions.nearEnd ? 0x03 : 0) | (m_conditions.paperOut ? 0x0C : 0);
    } else if (n == 2) {
        answer = m_conditions.drawerOpen ? 0x01 : 0;
    } else {
        event(name(), QStringLiteral("status request %1: no such status, not answered").arg(p[2]),
              p, length);
        return;
    }
    m_reply.push_back(answer);
    event(name(),
          QStringLiteral("%1 status request, answered %2")
              .arg(n == 1 ? QStringLiteral("paper sensor") : QStringLiteral("drawer"))
              .arg(Hex(&answer, 1)),
          p, length);
}

// GS I n: 1 model, 2 type (bit 1: a cutter), 3 firmware version as numbers; 65 to 69 the
// firmware, maker, model, serial number and fonts as texts ("_" text NUL).
void EscPosInterpreter::printerInformation(const std::uint8_t* p, std::size_t length) {
    const int n = p[2] >= 49 && p[2] <= 51 ? p[2] - 48 : p[2];
    const bool narrow = m_memory.paperDots < 576;
    Bytes answer;
    switch (n) {
        case 1:
            answer = {static_cast<std::uint8_t>(narrow ? 0x58 : 0x80)};
            break;
        case 2:
            answer = {0x02};
            break;
        case 3:
            answer = {0x10};
            break;
        default: {
            static const char* const kTexts[] = {"1.00", "Tarnwick", "", "00000001", "GBK"};
            if (n < 65 || n > 69) {
                event(name(), QStringLiteral("information %1: none, not answered").arg(p[2]), p,
                      length);
                return;
            }
            const QByteArray text = n == 67 ? QStringLiteral("TW-%1 virtual")
                                                  .arg(ProfileForPaper(m_memory.paperDots).model)
                                                  .toLatin1()
                                            : QByteArray(kTexts[n - 65]);
            answer.push_back('_');
            answer.insert(answer.end(), text.begin(), text.end());
            answer.push_back(0);
        }
    }
    m_reply.insert(m_reply.end(), answer.begin(), answer.end());
    event(name(),
          QStringLiteral("printer information %1, answered %2")
              .arg(p[2])
              .arg(Hex(answer.data(), answer.size())),
          p, length);
}

void EscPosInterpreter::wordSetting(const std::uint8_t* p, std::size_t length) {
    if (p[1] == 'L') {
        m_mode.leftMargin = std::min(Word(p + 2), m_memory.paperDots - 48);
    }
    event(name(),
          QStringLiteral("%1 %2")
              .arg(p[1] == 'L'   ? QStringLiteral("left margin")
                   : p[1] == 'W' ? QStringLiteral("print area width")
                                 : QStringLiteral("position or units"))
              .arg(Word(p + 2)),
          p, length);
}

void EscPosInterpreter::lineStart(const std::uint8_t* p, std::size_t length) {
    event(name(), QStringLiteral("to the start of the line"), p, length);
}

void EscPosInterpreter::markFeed(const std::uint8_t* p, std::size_t length) {
    flush();
    event(name(), QStringLiteral("feed to the next black mark"), p, length);
}

void EscPosInterpreter::barcode(const std::uint8_t* p, std::size_t length) {
    const std::uint8_t m = p[2];
    BarcodeRequest request = m_mode.barcode;
    request.system = m;
    if (m <= 6) {
        request.data.assign(p + 3, p + length - 1);  // without the closing NUL
    } else {
        request.data.assign(p + 4, p + length);
    }
    flush();
    m_sink.printBarcode(request, m_mode.align);
    event(name(),
          QStringLiteral("barcode %1 \"%2\", height %3, module width %4")
              .arg(QLatin1String(BarcodeName(m)), Latin(request.data))
              .arg(request.height)
              .arg(request.moduleWidth),
          p, length);
}

void EscPosInterpreter::blackMark(const std::uint8_t* p, std::size_t length) {
    if (length < 9) {
        skipped(p, length);
        return;
    }
    event(
        name(),
        QStringLiteral("black mark %1 %2 dots %3")
            .arg(p[5] == 1   ? QStringLiteral("print start")
                 : p[5] == 2 ? QStringLiteral("cut position")
                             : QStringLiteral("setting %1").arg(p[5]))
            .arg(Word(p + 7))
            .arg(p[6] == 0 ? QStringLiteral("along the feed") : QStringLiteral("against the feed")),
        p, length);
}

void EscPosInterpreter::twoDimensionalCode(const std::uint8_t* p, std::size_t length) {
    if (p[3] == 0x30 && (p[4] == 0x67 || p[4] == 0x69 || p[4] == 0x80 || p[4] == 0x81)) {
        qrShortForm(p, length);
        return;
    }
    const std::uint8_t cn = length > 5 ? p[5] : 0;
    const std::uint8_t fn = length > 6 ? p[6] : 0;
    if (cn != 0x31) {
        otherTwoDimensionalCode(p, length);
        return;
    }
    QString meaning;
    if (fn == 0x43 && length >= 8) {
        m_mode.qr.moduleSize = std::clamp<int>(p[7], 1, 16);
        meaning = QStringLiteral("QR module size %1").arg(p[7]);
    } else if (fn == 0x45 && length >= 8) {
        m_mode.qr.level = QrLevel(p[7]);
        meaning = QStringLiteral("QR error correction %1").arg(QChar(m_mode.qr.level));
    } else if (fn == 0x50 && length >= 8) {
        m_mode.qr.data.assign(p + 8, p + length);
        meaning = QStringLiteral("QR data, %1 bytes").arg(length - 8);
    } else if (fn == 0x51) {
        flush();
        m_sink.printQr(m_mode.qr, m_mode.align);
        meaning = QStringLiteral("print QR code");
    } else {
        meaning = QStringLiteral("QR function %1").arg(Hex(&fn, 1));
    }
    event(name(), meaning, p, std::min<std::size_t>(length, 16));
}

// Tarnwick's own short QR form (GS ( k 30 67|69|80|81), and ESC Z m n k dL dH d.
void EscPosInterpreter::qrShortForm(const std::uint8_t* p, std::size_t length) {
    if (p[0] == 0x1B) {
        QrRequest request = m_mode.qr;
        const bool letter = p[3] == 'L' || p[3] == 'M' || p[3] == 'Q' || p[3] == 'H';
        request.level = letter ? static_cast<char>(p[3]) : "LMQH"[std::min<int>(p[3], 3)];
        request.moduleSize = std::clamp<int>(p[4], 1, 16);
        request.data.assign(p + 7, p + length);
        flush();
        m_sink.printQr(request, m_mode.align);
        event(name(), QStringLiteral("print QR code, %1 bytes").arg(length - 7), p,
              std::min<std::size_t>(length, 16));
        return;
    }
    switch (p[4]) {
        case 0x67:
            m_mode.qr.moduleSize = std::clamp<int>(p[5], 1, 16);
            event(QStringLiteral("GS ( k 30 67"), QStringLiteral("QR module size %1").arg(p[5]), p,
                  length);
            return;
        case 0x69:
            m_mode.qr.level = QrLevel(p[5]);
            event(QStringLiteral("GS ( k 30 69"),
                  QStringLiteral("QR error correction %1").arg(QChar(m_mode.qr.level)), p, length);
            return;
        case 0x80: {
            Bytes data(p + 7, p + length);
            while (!data.empty() && data.back() == 0) {
                data.pop_back();  // the text is sent with its terminating zero byte
            }
            m_mode.qr.data = std::move(data);
            event(QStringLiteral("GS ( k 30 80"),
                  QStringLiteral("QR data, %1 bytes").arg(m_mode.qr.data.size()), p,
                  std::min<std::size_t>(length, 16));
            return;
        }
        default:
            flush();
            m_sink.printQr(m_mode.qr, m_mode.align);
            event(QStringLiteral("GS ( k 30 81"), QStringLiteral("print QR code"), p, length);
            return;
    }
}
