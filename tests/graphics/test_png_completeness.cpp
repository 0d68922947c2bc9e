// A PNG cut short is refused before the image library sees it (it would print its own
// complaint); whole files and other formats pass.

#include "graphics/png_completeness.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "graphics/nv_image.h"

namespace {

QByteArray WholePng() {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST(PngIsCutShort, EveryCutIsFoundAndWholeFilesPass) {
    const QByteArray whole = WholePng();
    ASSERT_TRUE(whole.endsWith(QByteArray("IEND\xAE\x42\x60\x82", 8)));
    EXPECT_FALSE(PngIsCutShort(whole));
    EXPECT_FALSE(PngIsCutShort(whole + "trailing bytes"));
    for (qsizetype size = 8; size < whole.size(); ++size) {
        EXPECT_TRUE(PngIsCutShort(whole.left(size))) << size << " of " << whole.size();
    }
    EXPECT_TRUE(DecodePicture(whole.left(whole.size() / 2), nullptr).isNull());
    EXPECT_FALSE(DecodePicture(whole, nullptr).isNull());
}

TEST(PngIsCutShort, OtherInputs) {
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    struct Case {
        const char* name;
        QByteArray content;
        bool cutShort;
    };
    const Case cases[] = {
        {"empty", {}, false},
        {"a bitmap", "BM\x10\0\0\0", false},
        {"half a signature", signature.left(4), false},
        {"a length beyond the format's", signature + QByteArray("\x80\0\0\0IHDR", 8), true},
        {"the largest length, no data", signature + QByteArray("\x7F\xFF\xFF\xFFIDAT", 8), true},
        {"an empty IEND alone", signature + QByteArray("\0\0\0\0IEND\xAE\x42\x60\x82", 12), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PngIsCutShort(c.content), c.cutShort) << c.name;
    }
}

}  // namespace
