// libFuzzer target: a picture file chosen for the NV logo. Any bytes decode (as a Windows bitmap,
// or as any picture format) to a picture or to nothing, and the NV definition of the result has
// the documented layout: header, Wr x Hr / 8 bytes, blank padding, three zero bytes.
//
// The first byte chooses the decoder: bit 0 any format instead of BMP only. The rest is the file.
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_check.h"

#include "graphics/nv_image.h"

namespace {

// Pictures up to this many pixels are converted; the program's own bound is far higher, and a
// picture between the two is refused the same way, so this only keeps each run short.
constexpr qint64 kFuzzMaxPixels = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The image readers warn about every odd header; thousands of lines a second only slow the
    // run down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char* format = (data[0] & 1) ? nullptr : "BMP";
    const QByteArray content(reinterpret_cast<const char*>(data + 1),
                             static_cast<qsizetype>(size - 1));
    const QImage image = DecodePicture(content, format, kFuzzMaxPixels);
    if (!image.isNull()) {
        FUZZ_CHECK(qint64(image.width()) * image.height() <= kFuzzMaxPixels);
    }

    const Bytes command = NvBitImageCommand(image);
    const int width = image.isNull() ? 0 : image.width();
    const int height = image.isNull() ? 0 : image.height();
    const std::size_t xBytes = (static_cast<std::size_t>(width) + 7) / 8;
    const std::size_t yBytes = (static_cast<std::size_t>(height) + 7) / 8;
    FUZZ_CHECK(command.size() == 10 + xBytes * 8 * yBytes);
    FUZZ_CHECK(command[0] == 0x1C && command[1] == 0x71 && command[2] == 0x01);
    FUZZ_CHECK(command[3] + command[4] * 256u == xBytes &&
               command[5] + command[6] * 256u == yBytes);
    const std::size_t end = command.size();
    FUZZ_CHECK(command[end - 1] == 0 && command[end - 2] == 0 && command[end - 3] == 0);
    // Padding columns are blank, and so are the padding rows of the last byte of each column.
    const std::uint8_t* columns = command.data() + 7;
    for (std::size_t x = 0; x < xBytes * 8; ++x) {
        const std::uint8_t* column = columns + x * yBytes;
        for (std::size_t b = 0; b < yBytes; ++b) {
            if (x >= static_cast<std::size_t>(width)) {
                FUZZ_CHECK(column[b] == 0);
            }
        }
        if (yBytes > 0 && height % 8 != 0) {
            FUZZ_CHECK((column[yBytes - 1] & (0xFF >> (height % 8))) == 0);
        }
    }
    return 0;
}
