#include "tools/virtual-printer/print_hold.h"

#include <QByteArray>
#include <QString>

namespace {

constexpr std::uint8_t kDle = 0x10, kEot = 0x04, kEnq = 0x05, kDc4 = 0x14;

}  // namespace

Bytes PrintHold::hold(std::uint64_t connection, const std::uint8_t* data, std::size_t size,
                      const PrinterConditions& conditions, std::vector<PrinterEvent>& events) {
    m_chunks.push_back({connection, Bytes(data, data + size)});
    m_size += size;
    // The printer looks at every byte as it arrives, inside other commands' data too.
    Bytes scan = std::exchange(m_tail, {});
    scan.insert(scan.end(), data, data + size);
    Bytes reply;
    std::size_t i = 0;
    for (; i < scan.size(); ++i) {
        if (scan[i] != kDle) {
            continue;
        }
        if (i + 2 >= scan.size()) {
            break;  // DLE and its function may come with the next read
        }
        const std::uint8_t kind = scan[i + 1];
        const Bytes raw(scan.begin() + static_cast<std::ptrdiff_t>(i),
                        scan.begin() + static_cast<std::ptrdiff_t>(i + 3));
        if (kind == kEot) {
            if (const auto status = RealTimeStatus(conditions, scan[i + 2])) {
                reply.push_back(*status);
                events.push_back({QStringLiteral("DLE EOT"),
                                  QStringLiteral("status request %1 while printing waits, "
                                                 "answered %2")
                                      .arg(scan[i + 2])
                                      .arg(QString::number(*status, 16).toUpper()),
                                  raw});
            }
        } else if (kind == kEnq || kind == kDc4) {
            events.push_back(
                {kind == kEnq ? QStringLiteral("DLE ENQ") : QStringLiteral("DLE DC4"),
                 QStringLiteral("real-time request %1 while printing waits").arg(scan[i + 2]),
                 raw});
        }
    }
    if (i < scan.size()) {
        m_tail.assign(scan.begin() + static_cast<std::ptrdiff_t>(i), scan.end());
    }
    return reply;
}

std::deque<PrintHold::Chunk> PrintHold::take() {
    m_size = 0;
    m_tail.clear();
    return std::exchange(m_chunks, {});
}
