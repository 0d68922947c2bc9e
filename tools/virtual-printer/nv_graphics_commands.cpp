// GS ( L / GS 8 L graphics by key code: NV graphics kept across power-offs (define 67 and 68,
// print 69, delete 65 and 66, list 64, capacity 48 and remaining 51) and download graphics kept
// until power-off (define 83 and 84, print 85, delete 81 and 82, list 80).

#include <QByteArray>
#include <QStringList>
#include <algorithm>

#include "tools/virtual-printer/command_steps.h"
#include "tools/virtual-printer/command_table.h"
#include "tools/virtual-printer/escpos_interpreter.h"
#include "tools/virtual-printer/nv_graphics_store.h"
#include "tools/virtual-printer/picture_bits.h"

namespace {

using namespace command_steps;

// The largest picture a definition may give, in dots.
constexpr int kMaxGraphicsWidth = 8192, kMaxGraphicsHeight = 2304;

int Key(std::uint8_t kc1, std::uint8_t kc2) {
    return kc1 * 256 + kc2;
}

bool ValidKey(std::uint8_t kc1, std::uint8_t kc2) {
    return kc1 >= 32 && kc1 <= 126 && kc2 >= 32 && kc2 <= 126;
}

QString KeyText(int key) {
    return QStringLiteral("\"%1%2\"").arg(QChar(key >> 8), QChar(key & 0xFF));
}

// "37 id digits NUL": a number as the printer reports it.
Bytes NumberReply(std::uint8_t id, std::size_t value) {
    Bytes reply{0x37, id};
    const QByteArray digits = QByteArray::number(static_cast<qulonglong>(value));
    reply.insert(reply.end(), digits.begin(), digits.end());
    reply.push_back(0);
    return reply;
}

// The picture of a definition: a 48, kc1 kc2, b colours, xL xH yL yH, then per colour c and
// its data (rows of bytes, or columns of bytes when `columns`). The colours' planes add up.
// Null, and the reason, when it is not whole or has no size.
QImage DefinedPicture(const std::uint8_t* a, std::size_t size, bool columns, QString* error) {
    if (size < 10) {
        *error = QStringLiteral("too short");
        return {};
    }
    const int colours = a[5];
    const int x = Word(a + 6);
    const int y = Word(a + 8);
    if (x < 1 || y < 1 || x > kMaxGraphicsWidth || y > kMaxGraphicsHeight || colours < 1 ||
        colours > 4) {
        *error =
            QStringLiteral("%1 x %2 dots in %3 colours, out of range").arg(x).arg(y).arg(colours);
        return {};
    }
    const std::size_t plane = columns ? static_cast<std::size_t>(x) * ((y + 7) / 8)
                                      : static_cast<std::size_t>((x + 7) / 8) * y;
    if (size < 10 + colours * (plane + 1)) {
        *error = QStringLiteral("less data than %1 x %2 dots need").arg(x).arg(y);
        return {};
    }
    QImage picture;
    for (int c = 0; c < colours; ++c) {
        const std::uint8_t* data = a + 10 + c * (plane + 1) + 1;
        const QImage layer =
            columns ? ColumnImage(data, x, (y + 7) / 8, y) : RowImage(data, (x + 7) / 8, y, x);
        if (picture.isNull()) {
            picture = layer;
            continue;
        }
        for (int row = 0; row < y; ++row) {
            uchar* to = picture.scanLine(row);
            const uchar* from = layer.constScanLine(row);
            for (qsizetype i = 0; i < picture.bytesPerLine(); ++i) {
                to[i] |= from[i];
            }
        }
    }
    return picture;
}

}  // namespace

bool EscPosInterpreter::keyCodeGraphics(const std::uint8_t* p, std::size_t length,
                                        const std::uint8_t* a, std::size_t size) {
    const std::uint8_t fn = a[1];
    const bool nv = fn < 80;
    auto& store = nv ? m_memory.nvGraphics : m_downloadGraphics;
    const auto logged = std::min<std::size_t>(length, 16);
    switch (fn) {
        case 48:
        case 51: {
            const std::size_t free =
                kNvMemoryBytes - std::min(kNvMemoryBytes, NvMemoryUsed(m_memory));
            const Bytes reply =
                NumberReply(fn == 48 ? 0x30 : 0x31, fn == 48 ? kNvMemoryBytes : free);
            m_reply.insert(m_reply.end(), reply.begin(), reply.end());
            event(name(),
                  QStringLiteral("NV graphics %1, answered %2")
                      .arg(fn == 48 ? QStringLiteral("capacity") : QStringLiteral("space left"),
                           Hex(reply.data(), reply.size())),
                  p, logged);
            return true;
        }
        case 64:
        case 80: {
            // "37 70" (NV) or "37 72" (download), 41 for the last block, the key codes, NUL.
            Bytes reply{0x37, static_cast<std::uint8_t>(nv ? 0x70 : 0x72), 0x41};
            QStringList keys;
            for (const auto& [key, picture] : store) {
                reply.push_back(static_cast<std::uint8_t>(key >> 8));
                reply.push_back(static_cast<std::uint8_t>(key & 0xFF));
                keys << KeyText(key);
            }
            reply.push_back(0);
            m_reply.insert(m_reply.end(), reply.begin(), reply.end());
            event(name(),
                  QStringLiteral("%1 graphics key codes: %2")
                      .arg(nv ? QStringLiteral("NV") : QStringLiteral("download"),
                           keys.isEmpty() ? QStringLiteral("none") : keys.join(QLatin1Char(' '))),
                  p, logged);
            return true;
        }
        case 65:
        case 81:
            if (size >= 5 && a[2] == 'C' && a[3] == 'L' && a[4] == 'R') {
                store.clear();
                m_memory.nvGraphicsChanged = m_memory.nvGraphicsChanged || nv;
                event(name(),
                      QStringLiteral("all %1 graphics deleted")
                          .arg(nv ? QStringLiteral("NV") : QStringLiteral("download")),
                      p, logged);
                return true;
            }
            break;
        case 66:
        case 82:
            if (size >= 4) {
                const bool found = store.erase(Key(a[2], a[3])) > 0;
                m_memory.nvGraphicsChanged = m_memory.nvGraphicsChanged || (nv && found);
                event(name(),
                      QStringLiteral("graphics %1 %2")
                          .arg(KeyText(Key(a[2], a[3])),
                               found ? QStringLiteral("deleted") : QStringLiteral("not defined")),
                      p, logged);
                return true;
            }
            break;
        case 67:
        case 68:
        case 83:
        case 84:
            defineKeyGraphics(p, length, a, size, nv);
            return true;
        case 69:
        case 85:
            printKeyGraphics(p, length, a, size, nv);
            return true;
        default:
            break;
    }
    return false;
}

void EscPosInterpreter::defineKeyGraphics(const std::uint8_t* p, std::size_t length,
                                          const std::uint8_t* a, std::size_t size, bool nv) {
    const auto logged = std::min<std::size_t>(length, 16);
    if (size < 5 || !ValidKey(a[3], a[4])) {
        event(name(), QStringLiteral("graphics definition without a valid key code, ignored"), p,
              logged);
        return;
    }
    const int key = Key(a[3], a[4]);
    QString error;
    QImage picture = DefinedPicture(a, size, a[1] == 68 || a[1] == 84, &error);
    if (picture.isNull()) {
        event(name(), QStringLiteral("graphics %1: %2, not defined").arg(KeyText(key), error), p,
              logged);
        return;
    }
    auto& store = nv ? m_memory.nvGraphics : m_downloadGraphics;
    // What a replaced picture of the same key took is free again.
    std::size_t used = 0;
    if (nv) {
        used = NvMemoryUsed(m_memory);
    } else {
        for (const auto& [other, image] : store) {
            used += PictureBytes(image);
        }
    }
    if (const auto old = store.find(key); old != store.end()) {
        used -= PictureBytes(old->second);
    }
    if (used + PictureBytes(picture) > kNvMemoryBytes) {
        event(name(),
              QStringLiteral("graphics %1 of %2 bytes: not enough memory left (%3 of %4 used), "
                             "not defined")
                  .arg(KeyText(key))
                  .arg(PictureBytes(picture))
                  .arg(used)
                  .arg(kNvMemoryBytes),
              p, logged);
        return;
    }
    event(name(),
          QStringLiteral("%1 graphics %2 defined, %3 x %4 dots")
              .arg(nv ? QStringLiteral("NV") : QStringLiteral("download"), KeyText(key))
              .arg(picture.width())
              .arg(picture.height()),
          p, logged);
    store[key] = std::move(picture);
    m_memory.nvGraphicsChanged = m_memory.nvGraphicsChanged || nv;
}

void EscPosInterpreter::printKeyGraphics(const std::uint8_t* p, std::size_t length,
                                         const std::uint8_t* a, std::size_t size, bool nv) {
    const auto& store = nv ? m_memory.nvGraphics : m_downloadGraphics;
    const int key = size >= 4 ? Key(a[2], a[3]) : 0;
    const auto found = store.find(key);
    if (size < 6 || found == store.end()) {
        event(name(),
              QStringLiteral("print graphics %1: not defined, nothing printed").arg(KeyText(key)),
              p, length);
        return;
    }
    const int sx = a[4] == 2 ? 2 : 1;
    const int sy = a[5] == 2 ? 2 : 1;
    flush();
    m_sink.printImage(Scaled(found->second, sx, sy), m_mode.align);
    event(name(),
          QStringLiteral("print %1 graphics %2 (%3 x %4 dots), scaled %5 x %6")
              .arg(nv ? QStringLiteral("NV") : QStringLiteral("download"), KeyText(key))
              .arg(found->second.width())
              .arg(found->second.height())
              .arg(sx)
              .arg(sy),
          p, length);
}
