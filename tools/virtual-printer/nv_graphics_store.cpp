#include "tools/virtual-printer/nv_graphics_store.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString kPattern = QStringLiteral("graphic-*.png");

}  // namespace

QImage LoadMonoPicture(const QString& path) {
    QImage image;
    if (!QFile::exists(path) || !image.load(path)) {
        return {};
    }
    // Saved pictures are black on white; black is the printing colour (index 1).
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    QImage mono(gray.size(), QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < gray.height(); ++y) {
        for (int x = 0; x < gray.width(); ++x) {
            mono.setPixel(x, y, gray.constScanLine(y)[x] < 128 ? 1 : 0);
        }
    }
    return mono;
}

std::map<int, QImage> LoadNvGraphics(const QString& nvFolder) {
    static const QRegularExpression kName(QStringLiteral("^graphic-([0-9A-F]{4})\\.png$"));
    std::map<int, QImage> graphics;
    const QDir nv(nvFolder);
    for (const QString& name : nv.entryList({kPattern})) {
        const auto match = kName.match(name);
        if (!match.hasMatch()) {
            continue;
        }
        QImage image = LoadMonoPicture(nv.filePath(name));
        if (!image.isNull()) {
            graphics[match.captured(1).toInt(nullptr, 16)] = std::move(image);
        }
    }
    return graphics;
}

void SaveNvGraphics(const QString& nvFolder, const std::map<int, QImage>& graphics) {
    QDir nv(nvFolder);
    nv.mkpath(QStringLiteral("."));
    for (const QString& old : nv.entryList({kPattern})) {
        nv.remove(old);
    }
    for (const auto& [key, image] : graphics) {
        const QString code = QString::number(key, 16).toUpper().rightJustified(4, QLatin1Char('0'));
        image.save(nv.filePath(QStringLiteral("graphic-%1.png").arg(code)), "PNG");
    }
}

std::size_t PictureBytes(const QImage& image) {
    return static_cast<std::size_t>((image.width() + 7) / 8) *
           static_cast<std::size_t>(image.height());
}

std::size_t NvMemoryUsed(const PrinterMemory& memory) {
    std::size_t used = 0;
    for (const auto& [number, image] : memory.nvImages) {
        used += PictureBytes(image);
    }
    for (const auto& [key, image] : memory.nvGraphics) {
        used += PictureBytes(image);
    }
    return used;
}
