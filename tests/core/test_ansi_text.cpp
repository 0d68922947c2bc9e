#include <gtest/gtest.h>

#include "core/ansi_text.h"
#include "core/message.h"
#include "core/program_state.h"

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

TEST(AnsiText, ConvertsToGbkAndBack) {
    struct Case {
        const char* utf8;
        QByteArray gbk;
    };
    const Case cases[] = {
        {"ABC", "ABC"},
        {"\xE4\xB8\xAD\xE6\x96\x87", Hex("d6d0cec4")},  // 中文
        {"\xE7\xB9\x81\xE9\xAB\x94", Hex("b7b1f377")},  // 繁體: GBK holds traditional forms
        {"a\xF0\x9F\x98\x80"
         "b",
         "a?b"},                // an emoji is one '?', not two
        {"\xE2\x82\xA9", "?"},  // ₩ has no GBK code
        {"", ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(ToAnsi(text).toHex(), c.gbk.toHex()) << c.utf8;
        if (!c.gbk.contains('?')) {
            EXPECT_EQ(FromAnsi(c.gbk), text);
        }
    }
}

TEST(AnsiText, BrokenGbkDoesNotStopTheRest) {
    // 0x81 followed by a byte that cannot end a GBK pair.
    EXPECT_EQ(FromAnsi(Hex("41817f42")), QString::fromUtf8("A\xEF\xBF\xBD\x7f"
                                                           "B"));
}

TEST(AnsiText, FileTextIsUtf8ElseGbk) {
    EXPECT_EQ(DecodeFileText(QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD")),
              QString::fromUtf8("\xE4\xB8\xAD"));
    EXPECT_EQ(DecodeFileText(Hex("d6d0cec4")), QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"));
    EXPECT_FALSE(IsValidUtf8(Hex("c0af")));    // overlong '/'
    EXPECT_FALSE(IsValidUtf8(Hex("eda080")));  // surrogate
    EXPECT_FALSE(IsValidUtf8(Hex("e4b8")));    // cut short
    EXPECT_TRUE(IsValidUtf8(Hex("f09f9880")));
}

TEST(AnsiText, FileTextIsWrittenBackInItsOwnEncoding) {
    const QString chinese = QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87");  // 中文
    struct Case {
        QByteArray file;
        FileEncoding encoding;
    };
    const Case cases[] = {
        {chinese.toUtf8(), FileEncoding::Utf8},
        {"plain ASCII", FileEncoding::Utf8},
        {QByteArray(), FileEncoding::Utf8},
        {"\xEF\xBB\xBF" + chinese.toUtf8(), FileEncoding::Utf8WithBom},
        {Hex("d6d0cec4"), FileEncoding::Gbk},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectFileEncoding(c.file), c.encoding) << c.file.toHex().constData();
        // Read, then written back unchanged: the same bytes.
        EXPECT_EQ(EncodeFileText(DecodeFileText(c.file), c.encoding), c.file);
    }
}

TEST(AnsiText, GbkRefusesTextItCannotGiveBack) {
    EXPECT_EQ(EncodeFileText(QString::fromUtf8("a\xF0\x9F\x98\x80"), FileEncoding::Gbk),
              std::nullopt);  // an emoji
    EXPECT_EQ(EncodeFileText(QString::fromUtf8("\xE2\x82\xA9"), FileEncoding::Gbk),
              std::nullopt);  // ₩
    // Text holding the replacement character of a broken GBK file cannot go back to GBK either.
    EXPECT_EQ(EncodeFileText(FromAnsi(Hex("41817f42")), FileEncoding::Gbk), std::nullopt);
    // UTF-8 holds them all.
    EXPECT_EQ(EncodeFileText(QString::fromUtf8("\xE2\x82\xA9"), FileEncoding::Utf8),
              QByteArray("\xE2\x82\xA9"));
}

TEST(Message, TakesTheLanguageItIsGiven) {
    const Message hello{"\xE4\xBD\xA0\xE5\xA5\xBD", "Hello"};
    EXPECT_EQ(Text(hello, false), QStringLiteral("Hello"));
    EXPECT_EQ(Text(hello, true), QString::fromUtf8("\xE4\xBD\xA0\xE5\xA5\xBD"));
}

}  // namespace
