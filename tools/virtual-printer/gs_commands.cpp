// The GS commands of the interpreter: cuts, character size, reverse, barcodes, QR codes (the
// standard GS ( k form and the short form Tarnwick's QR test sends), black mark.

#include <QByteArray>
#include <algorithm>

#include "tools/virtual-printer/command_steps.h"
#include "tools/virtual-printer/escpos_interpreter.h"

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

EscPosInterpreter::Step EscPosInterpreter::parseGs(const std::uint8_t* p, std::size_t n) {
    if (n < 2) {
        return kNeedMore;
    }
    switch (p[1]) {
        case 'V': {
            if (n < 3) {
                return kNeedMore;
            }
            const std::uint8_t m = p[2];
            const bool withFeed = m >= 65;
            if (withFeed && n < 4) {
                return kNeedMore;
            }
            const bool partial = m == 1 || m == 49 || m == 66 || m == 98 || m == 104;
            const int feed = withFeed ? p[3] : 0;
            cut(partial, feed);
            event(
                QStringLiteral("GS V"),
                QStringLiteral("%1 cut%2")
                    .arg(partial ? QStringLiteral("partial") : QStringLiteral("full"))
                    .arg(withFeed ? QStringLiteral(" after feeding %1 dots").arg(feed) : QString()),
                p, withFeed ? 4 : 3);
            return Took(withFeed ? 4 : 3);
        }
        case '!':
            if (n < 3) {
                return kNeedMore;
            }
            m_mode.style.widthScale = ((p[2] >> 4) & 0x07) + 1;
            m_mode.style.heightScale = (p[2] & 0x07) + 1;
            event(QStringLiteral("GS !"),
                  QStringLiteral("character size: width x%1, height x%2")
                      .arg(m_mode.style.widthScale)
                      .arg(m_mode.style.heightScale),
                  p, 3);
            return Took(3);
        case 'B':
            if (n < 3) {
                return kNeedMore;
            }
            m_mode.style.reverse = p[2] & 1;
            event(QStringLiteral("GS B"),
                  QStringLiteral("reverse printing %1")
                      .arg(m_mode.style.reverse ? QStringLiteral("on") : QStringLiteral("off")),
                  p, 3);
            return Took(3);
        case 'h':
        case 'w':
        case 'H':
        case 'f':
        case 'a':
        case 'b':
        case 'E':
        case '/':
            if (n < 3) {
                return kNeedMore;
            }
            if (p[1] == 'h') {
                m_mode.barcode.height = std::max<int>(1, p[2]);
            } else if (p[1] == 'w') {
                m_mode.barcode.moduleWidth = std::clamp<int>(p[2], 1, 6);
            } else if (p[1] == 'H') {
                m_mode.barcode.textPosition = p[2] & 3;
            }
            event(QStringLiteral("GS %1").arg(QChar(p[1])),
                  p[1] == 'h'   ? QStringLiteral("barcode height %1 dots").arg(p[2])
                  : p[1] == 'w' ? QStringLiteral("barcode module width %1").arg(p[2])
                  : p[1] == 'H' ? QStringLiteral("barcode text position %1").arg(p[2])
                                : QStringLiteral("setting %1").arg(Hex(p + 2, 1)),
                  p, 3);
            return Took(3);
        case 'r':
        case 'I':
            if (n < 3) {
                return kNeedMore;
            }
            {
                const std::uint8_t answer =
                    p[1] == 'I' ? 0x20 : RealTimeStatus(m_conditions, p[2] == 2 ? 1 : 4).value();
                m_reply.push_back(answer);
                event(
                    QStringLiteral("GS %1").arg(QChar(p[1])),
                    QStringLiteral("%1 request %2, answered %3")
                        .arg(p[1] == 'I' ? QStringLiteral("printer ID") : QStringLiteral("status"))
                        .arg(p[2])
                        .arg(Hex(&answer, 1)),
                    p, 3);
            }
            return Took(3);
        case 'L':
        case 'W':
        case 'P':
        case '$':
        case '\\':
            if (n < 4) {
                return kNeedMore;
            }
            if (p[1] == 'L') {
                m_mode.leftMargin = std::min(Word(p + 2), m_memory.paperDots - 48);
            }
            event(QStringLiteral("GS %1").arg(QChar(p[1])),
                  QStringLiteral("%1 %2")
                      .arg(p[1] == 'L'   ? QStringLiteral("left margin")
                           : p[1] == 'W' ? QStringLiteral("print area width")
                                         : QStringLiteral("position or units"))
                      .arg(Word(p + 2)),
                  p, 4);
            return Took(4);
        case 'T':
            event(QStringLiteral("GS T"), QStringLiteral("to the start of the line"), p, 2);
            return Took(2);
        case 0x0C:
            flush();
            event(QStringLiteral("GS FF"), QStringLiteral("feed to the next black mark"), p, 2);
            return Took(2);
        case 'k':
            return parseBarcode(p, n);
        case 'v':
            if (n < 3) {
                return kNeedMore;
            }
            return p[2] == '0' ? parseRaster(p, n) : unknown(p, 3);
        case '(':
            return parseGsParen(p, n);
        default:
            return unknown(p, 2);
    }
}

EscPosInterpreter::Step EscPosInterpreter::parseBarcode(const std::uint8_t* p, std::size_t n) {
    if (n < 3) {
        return kNeedMore;
    }
    const std::uint8_t m = p[2];
    BarcodeRequest request = m_mode.barcode;
    request.system = m;
    std::size_t length = 0;
    if (m <= 6) {
        const std::size_t limit = std::min<std::size_t>(n, 3 + 256);
        const auto end = std::find(p + 3, p + limit, 0);
        if (end == p + limit) {
            return limit < 3 + 256 ? kNeedMore : unknown(p, 3);
        }
        request.data.assign(p + 3, end);
        length = static_cast<std::size_t>(end - p) + 1;
    } else if (m >= 65 && m <= 79) {
        if (n < 4 || n < 4 + std::size_t{p[3]}) {
            return kNeedMore;
        }
        request.data.assign(p + 4, p + 4 + p[3]);
        length = 4 + std::size_t{p[3]};
    } else {
        return unknown(p, 3);
    }
    flush();
    m_sink.printBarcode(request, m_mode.align);
    event(QStringLiteral("GS k"),
          QStringLiteral("barcode %1 \"%2\", height %3, module width %4")
              .arg(QLatin1String(BarcodeName(m)), Latin(request.data))
              .arg(request.height)
              .arg(request.moduleWidth),
          p, length);
    return Took(length);
}

EscPosInterpreter::Step EscPosInterpreter::parseGsParen(const std::uint8_t* p, std::size_t n) {
    if (n < 5) {
        return kNeedMore;
    }
    if (p[2] == 'k' && p[3] == 0x30 &&
        (p[4] == 0x67 || p[4] == 0x69 || p[4] == 0x80 || p[4] == 0x81)) {
        return parseQrDialect(p, n);
    }
    const std::size_t length = 5 + static_cast<std::size_t>(Word(p + 3));
    if (length > kMaxCommandBytes) {
        return unknown(p, 3);  // cannot happen with a 16-bit length; kept for clarity
    }
    if (n < length) {
        return kNeedMore;
    }
    if (p[2] == 'k') {
        return parseQr(p, n, length);
    }
    if (p[2] == 'F' && length >= 9) {
        event(QStringLiteral("GS ( F"),
              QStringLiteral("black mark %1 %2 dots %3")
                  .arg(p[5] == 1   ? QStringLiteral("print start")
                       : p[5] == 2 ? QStringLiteral("cut position")
                                   : QStringLiteral("setting %1").arg(p[5]))
                  .arg(Word(p + 7))
                  .arg(p[6] == 0 ? QStringLiteral("along the feed")
                                 : QStringLiteral("against the feed")),
              p, length);
        return Took(length);
    }
    event(QStringLiteral("GS ( %1").arg(QChar(p[2])),
          QStringLiteral("function with %1 parameter bytes, skipped").arg(length - 5), p,
          std::min<std::size_t>(length, 16));
    return Took(length);
}

EscPosInterpreter::Step EscPosInterpreter::parseQr(const std::uint8_t* p, std::size_t,
                                                   std::size_t length) {
    const std::uint8_t cn = length > 5 ? p[5] : 0;
    const std::uint8_t fn = length > 6 ? p[6] : 0;
    if (cn != 0x31) {
        event(QStringLiteral("GS ( k"), QStringLiteral("2D code %1, not rendered").arg(cn), p,
              std::min<std::size_t>(length, 16));
        return Took(length);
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
    event(QStringLiteral("GS ( k"), meaning, p, std::min<std::size_t>(length, 16));
    return Took(length);
}

EscPosInterpreter::Step EscPosInterpreter::parseQrDialect(const std::uint8_t* p, std::size_t n) {
    switch (p[4]) {
        case 0x67:
        case 0x69:
            if (n < 6) {
                return kNeedMore;
            }
            if (p[4] == 0x67) {
                m_mode.qr.moduleSize = std::clamp<int>(p[5], 1, 16);
                event(QStringLiteral("GS ( k 30 67"), QStringLiteral("QR module size %1").arg(p[5]),
                      p, 6);
            } else {
                m_mode.qr.level = QrLevel(p[5]);
                event(QStringLiteral("GS ( k 30 69"),
                      QStringLiteral("QR error correction %1").arg(QChar(m_mode.qr.level)), p, 6);
            }
            return Took(6);
        case 0x80: {
            if (n < 7) {
                return kNeedMore;
            }
            const std::size_t k = static_cast<std::size_t>(Word(p + 5));
            if (n < 7 + k) {
                return kNeedMore;
            }
            Bytes data(p + 7, p + 7 + k);
            while (!data.empty() && data.back() == 0) {
                data.pop_back();  // the text is sent with its terminating zero byte
            }
            m_mode.qr.data = std::move(data);
            event(QStringLiteral("GS ( k 30 80"),
                  QStringLiteral("QR data, %1 bytes").arg(m_mode.qr.data.size()), p,
                  std::min<std::size_t>(7 + k, 16));
            return Took(7 + k);
        }
        default:
            flush();
            m_sink.printQr(m_mode.qr, m_mode.align);
            event(QStringLiteral("GS ( k 30 81"), QStringLiteral("print QR code"), p, 5);
            return Took(5);
    }
}
