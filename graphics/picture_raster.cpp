#include "graphics/picture_raster.h"

#include <QPainter>
#include <algorithm>
#include <vector>

#include "graphics/raster_job_writer.h"

namespace {

int ScaledHeight(const QImage& picture, int widthDots) {
    const qint64 height = qint64(picture.height()) * widthDots / std::max(1, picture.width());
    return int(std::clamp<qint64>(height, 1, kMaxRasterHeightDots + 1));
}

QImage GreyOnWhite(const QImage& picture, int widthDots, int height) {
    QImage grey(widthDots, height, QImage::Format_Grayscale8);
    grey.fill(Qt::white);
    QPainter painter(&grey);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, widthDots, height), picture);
    return grey;
}

}  // namespace

QImage DitheredPicture(const QImage& picture, int widthDots, Dither method) {
    if (picture.isNull() || widthDots < 1 || widthDots > kMaxRasterWidthDots) {
        return {};
    }
    const int height = ScaledHeight(picture, widthDots);
    if (height > kMaxRasterHeightDots) {
        return {};
    }
    const QImage grey = GreyOnWhite(picture, widthDots, height);
    QImage dots(grey.size(), QImage::Format_Mono);
    dots.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    RowDitherer ditherer(method, widthDots);
    for (int y = 0; y < grey.height(); ++y) {
        // Format_Mono keeps bit 7 as the leftmost pixel, index 1 black: the packed row as is.
        ditherer.ditherRow(grey.constScanLine(y), dots.scanLine(y));
    }
    return dots;
}

Bytes PictureRasterCommands(const QImage& picture, int widthDots, Dither method, bool cut) {
    const QImage dots = DitheredPicture(picture, widthDots, method);
    if (dots.isNull()) {
        return {};
    }
    RasterJobOptions options;
    options.cut = cut ? CutMode::EachPage : CutMode::None;
    Bytes out;
    RasterJobWriter writer(
        options, [&](const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); });
    writer.beginJob();
    writer.beginPage(dots.width());
    for (int y = 0; y < dots.height(); ++y) {
        writer.addRow(dots.constScanLine(y));
    }
    writer.endPage();
    writer.endJob();
    return out;
}
