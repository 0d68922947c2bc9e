// The FS commands of the interpreter and its pictures: Chinese mode, NV images (FS q, FS p),
// bit images (ESC *) and raster images (GS v 0).

#include <QByteArray>
#include <algorithm>
#include <cmath>

#include "tools/virtual-printer/command_steps.h"
#include "tools/virtual-printer/command_table.h"
#include "tools/virtual-printer/escpos_interpreter.h"
#include "tools/virtual-printer/model_profile.h"
#include "tools/virtual-printer/picture_bits.h"

namespace {

using namespace command_steps;

const char* kSizeWords[] = {"normal", "double width", "double height", "double width and height"};

}  // namespace

void EscPosInterpreter::chineseMode(const std::uint8_t* p, std::size_t length) {
    m_mode.chinese = p[1] == '&';
    event(name(),
          QStringLiteral("Chinese character mode %1")
              .arg(m_mode.chinese ? QStringLiteral("on") : QStringLiteral("off")),
          p, length);
}

void EscPosInterpreter::chineseSetting(const std::uint8_t* p, std::size_t length) {
    if (p[1] == 'W') {
        const bool on = p[2] & 1;
        m_mode.style.widthScale = m_mode.style.heightScale = on ? 2 : 1;
    } else if (p[1] == '!') {
        m_mode.style.widthScale = (p[2] & 0x04) ? 2 : 1;
        m_mode.style.heightScale = (p[2] & 0x08) ? 2 : 1;
        m_mode.style.underline = (p[2] & 0x80) ? 1 : 0;
    } else if (p[1] == '-') {
        m_mode.style.underline = (p[2] == 2 || p[2] == '2') ? 2 : (p[2] == 1 || p[2] == '1');
    }
    event(name(), QStringLiteral("Chinese character setting %1").arg(Hex(p + 2, 1)), p, length);
}

void EscPosInterpreter::nvPrint(const std::uint8_t* p, std::size_t length) {
    flush();
    const int mode = (p[3] >= '0' ? p[3] - '0' : p[3]) & 0xFF;
    const auto found = m_memory.nvImages.find(p[2]);
    if (mode > 3 || found == m_memory.nvImages.end()) {
        event(name(),
              QStringLiteral("print NV image %1 mode %2: no such image or mode, nothing printed")
                  .arg(p[2])
                  .arg(Hex(p + 3, 1)),
              p, length);
        return;
    }
    const QImage& image = found->second;
    if (!image.isNull()) {  // an image defined with no width or height prints nothing
        m_sink.printImage(Scaled(image, (mode & 1) ? 2 : 1, (mode & 2) ? 2 : 1), m_mode.align);
    }
    event(name(),
          QStringLiteral("print NV image %1 (%2 x %3 dots), %4")
              .arg(p[2])
              .arg(image.width())
              .arg(image.height())
              .arg(QLatin1String(kSizeWords[mode])),
          p, length);
}

void EscPosInterpreter::nvDefine(const std::uint8_t* p, std::size_t length) {
    const int count = p[2];
    std::size_t offset = 3;
    std::vector<QImage> images;
    for (int i = 0; i < count; ++i) {
        const int x = Word(p + offset);
        const int y = Word(p + offset + 2);
        images.push_back(ColumnImage(p + offset + 4, x * 8, y));
        offset += 4 + static_cast<std::size_t>(x) * y * 8;
    }
    m_memory.nvImages.clear();
    QStringList sizes;
    for (int i = 0; i < count; ++i) {
        m_memory.nvImages[i + 1] = images[static_cast<std::size_t>(i)];
        sizes << QStringLiteral("%1: %2 x %3 dots")
                     .arg(i + 1)
                     .arg(images[static_cast<std::size_t>(i)].width())
                     .arg(images[static_cast<std::size_t>(i)].height());
    }
    m_memory.nvImagesChanged = true;
    event(name(), QStringLiteral("define %1 NV image(s) (%2)").arg(count).arg(sizes.join(", ")), p,
          std::min<std::size_t>(length, 16));
}

void EscPosInterpreter::bitImage(const std::uint8_t* p, std::size_t length) {
    const int m = p[2];
    const int columns = Word(p + 3);
    const int columnBytes = (m == 32 || m == 33) ? 3 : 1;
    flush();
    // Each dot at the model's own pitch: a thermal head's, or an impact head's pins.
    const ModelProfile model = ProfileForPaper(m_memory.paperDots);
    const QImage dots = ColumnImage(p + 5, columns, columnBytes);
    const double across = (m == 0 || m == 32) ? model.singleColumn : model.doubleColumn;
    const double down = m < 32 ? model.row8 : model.row24;
    QImage band = dots.isNull() ? dots
                                : dots.scaled(static_cast<int>(std::lround(columns * across)),
                                              static_cast<int>(std::lround(dots.height() * down)),
                                              Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (m_mode.style.red && !band.isNull()) {
        band.setColorTable({qRgb(255, 255, 255), kRedInk});
    }
    if (!band.isNull()) {  // no columns: nothing to print
        m_sink.printImage(band, m_mode.align);
        m_imageOnLine = std::max(m_imageOnLine, band.height());
    }
    event(name(), QStringLiteral("bit image mode %1, %2 columns").arg(m).arg(columns), p,
          std::min<std::size_t>(length, 5));
}

void EscPosInterpreter::defineDownloaded(const std::uint8_t* p, std::size_t length) {
    // x * 8 columns of y bytes each.
    m_downloaded = ColumnImage(p + 4, p[2] * 8, p[3]);
    event(name(),
          QStringLiteral("downloaded bit image %1 x %2 dots")
              .arg(m_downloaded.width())
              .arg(m_downloaded.height()),
          p, std::min<std::size_t>(length, 4));
}

void EscPosInterpreter::printDownloaded(const std::uint8_t* p, std::size_t length) {
    const int mode = (p[2] >= '0' ? p[2] - '0' : p[2]) & 0xFF;
    if (mode > 3 || m_downloaded.isNull()) {
        event(name(), QStringLiteral("print downloaded bit image: none defined or no such mode"), p,
              length);
        return;
    }
    flush();
    m_sink.printImage(Scaled(m_downloaded, (mode & 1) ? 2 : 1, (mode & 2) ? 2 : 1), m_mode.align);
    event(name(),
          QStringLiteral("print downloaded bit image, %1").arg(QLatin1String(kSizeWords[mode])), p,
          length);
}

void EscPosInterpreter::raster(const std::uint8_t* p, std::size_t length) {
    const int mode = (p[3] >= '0' ? p[3] - '0' : p[3]) & 0xFF;
    const int bytesPerRow = Word(p + 4);
    const int rows = Word(p + 6);
    flush();
    if (length > 8 && mode <= 3) {
        m_sink.printImage(
            Scaled(RowImage(p + 8, bytesPerRow, rows), (mode & 1) ? 2 : 1, (mode & 2) ? 2 : 1),
            m_mode.align);
    }
    event(name(),
          QStringLiteral("raster image %1 x %2 dots, %3")
              .arg(bytesPerRow * 8)
              .arg(rows)
              .arg(mode <= 3 ? QLatin1String(kSizeWords[mode]) : QLatin1String("unknown size")),
          p, 8);
}
