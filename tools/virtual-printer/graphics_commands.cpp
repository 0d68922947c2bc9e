// The graphics functions of GS ( L and GS 8 L: a raster picture stored in the print buffer
// (function 112) and printed (function 50). The other functions are taken whole and logged.

#include <QByteArray>
#include <algorithm>

#include "tools/virtual-printer/command_steps.h"
#include "tools/virtual-printer/command_table.h"
#include "tools/virtual-printer/escpos_interpreter.h"

namespace {

using namespace command_steps;

constexpr std::uint8_t kStoreRaster = 112, kPrintBuffer = 50;

}  // namespace

void EscPosInterpreter::graphics(const std::uint8_t* p, std::size_t length) {
    // The parameters start after GS ( L pL pH or GS 8 L p1 p2 p3 p4.
    const std::size_t start = p[1] == '8' ? 7 : 5;
    const std::uint8_t* a = p + start;
    const std::size_t size = length - start;
    if (size < 2) {
        event(name(), QStringLiteral("graphics function without parameters, skipped"), p, length);
        return;
    }
    const std::uint8_t fn = a[1];
    if ((fn == kPrintBuffer || fn == 2) && size == 2) {  // 2: the older number
        if (!m_graphics.isNull()) {
            flush();
            m_sink.printImage(m_graphics, m_mode.align);
        }
        event(name(),
              QStringLiteral("print the graphics in the buffer (%1 x %2 dots)")
                  .arg(m_graphics.width())
                  .arg(m_graphics.height()),
              p, length);
        m_graphics = QImage();
        return;
    }
    if (fn == kStoreRaster && size >= 10) {
        const int sx = a[3] == 2 ? 2 : 1;
        const int sy = a[4] == 2 ? 2 : 1;
        const int width = Word(a + 6);
        const int height = Word(a + 8);
        const int rowBytes = (width + 7) / 8;
        if (size - 10 < static_cast<std::size_t>(rowBytes) * height || width == 0 || height == 0) {
            event(name(), QStringLiteral("raster graphics with too little data, skipped"), p,
                  std::min<std::size_t>(length, 16));
            return;
        }
        QImage image(width, height, QImage::Format_Mono);
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        for (int y = 0; y < height; ++y) {
            std::copy_n(a + 10 + static_cast<std::size_t>(y) * rowBytes, rowBytes,
                        image.scanLine(y));
        }
        if (sx != 1 || sy != 1) {
            image = image.scaled(width * sx, height * sy, Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation);
        }
        // A second colour's plane adds to the first one's.
        if (a[5] != 0x31 && m_graphics.size() == image.size()) {
            for (int y = 0; y < image.height(); ++y) {
                const uchar* from = image.constScanLine(y);
                uchar* to = m_graphics.scanLine(y);
                for (int i = 0; i < image.bytesPerLine(); ++i) {
                    to[i] |= from[i];
                }
            }
        } else {
            m_graphics = image;
        }
        event(name(),
              QStringLiteral("raster graphics %1 x %2 dots to the buffer").arg(width).arg(height),
              p, std::min<std::size_t>(length, 16));
        return;
    }
    if (keyCodeGraphics(p, length, a, size)) {
        return;
    }
    event(name(),
          QStringLiteral("graphics function %1 with %2 parameter bytes, skipped").arg(fn).arg(size),
          p, std::min<std::size_t>(length, 16));
}
