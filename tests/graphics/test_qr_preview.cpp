// The QR preview: the picture decodes back to the text at every level (with a QR reader when one
// is installed, and always module by module against libqrencode's own matrix), the encoder's
// contract with the settings file, and its working files that never follow a planted link.
#include <gtest/gtest.h>
#include <qrencode.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/ansi_text.h"
#include "core/ini_file.h"
#include "core/program_state.h"
#include "graphics/nv_image.h"
#include "graphics/qr_encoder.h"
#include "graphics/qr_symbol.h"
#include "graphics/temp_file.h"
#include "tests/support/app_dir_guard.h"

namespace {

struct Level {
    const char* text;
    QRecLevel reference;
};
constexpr Level kLevels[] = {
    {"7%", QR_ECLEVEL_L}, {"15%", QR_ECLEVEL_M}, {"25%", QR_ECLEVEL_Q}, {"30%", QR_ECLEVEL_H}};

// The modules read back from the picture: the centre pixel of each, past the quiet zone.
std::vector<bool> ModulesOf(const QImage& image, int modules, int scale) {
    std::vector<bool> dark;
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            const QRgb c = image.pixel((x + kQrQuietZone) * scale + scale / 2,
                                       (y + kQrQuietZone) * scale + scale / 2);
            dark.push_back(qGray(c) < 128);
        }
    }
    return dark;
}

// What a QR reader makes of the picture file, or nothing when no reader is installed.
std::optional<QByteArray> ReadWithZbar(const QString& path) {
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty()) {
        return std::nullopt;
    }
    QProcess reader;
    reader.start(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                           QStringLiteral("-Sbinary"), path});
    EXPECT_TRUE(reader.waitForFinished(20000));
    QByteArray out = reader.readAllStandardOutput();
    if (out.endsWith('\n')) {
        out.chop(1);
    }
    return out;
}

TEST(QrPreview, PictureDecodesBackAtEveryLevel) {
    QTemporaryDir dir;
    const QByteArray texts[] = {
        QByteArrayLiteral("Welcome to Printer"),
        ToAnsi(QString::fromUtf8("二维码测试 Tarnwick 1234")),
        QByteArray(300, 'Q'),
    };
    for (const Level& level : kLevels) {
        for (const QByteArray& text : texts) {
            SCOPED_TRACE(testing::Message() << level.text << " " << text.left(20).toHex().data());
            const auto symbol = EncodeQrSymbol(text, *QrEccFromText(QLatin1String(level.text)));
            ASSERT_TRUE(symbol);
            const int scale = 3;
            const QString path = dir.filePath(QStringLiteral("qr.bmp"));
            ASSERT_TRUE(WriteTempFile(path, BmpFileBytes(QrSymbolImage(*symbol, scale))));
            const QImage image = DecodeBitmapFile(path);
            ASSERT_EQ(image.width(), (symbol->width + 2 * kQrQuietZone) * scale);

            QRcode* reference = QRcode_encodeData(
                int(text.size()), reinterpret_cast<const unsigned char*>(text.constData()), 0,
                level.reference);
            ASSERT_NE(reference, nullptr);
            std::vector<bool> expected;
            for (int i = 0; i < reference->width * reference->width; ++i) {
                expected.push_back(reference->data[i] & 1);
            }
            EXPECT_EQ(ModulesOf(image, reference->width, scale), expected);
            QRcode_free(reference);

            if (const auto read = ReadWithZbar(path)) {
                EXPECT_EQ(read->toHex(), text.toHex());
            }
        }
    }
}

class QrEncoderTest : public testing::Test {
protected:
    QString iniPath() const { return m_state.dir() + QStringLiteral("/Printer.ini"); }
    void setKeys(const QString& level, const QString& scale) {
        IniFile ini(iniPath());
        ini.writeString(QStringLiteral("QR"), QStringLiteral("ECCLevel"), level);
        ini.writeString(QStringLiteral("QR"), QStringLiteral("Scale"), scale);
    }
    QByteArray doubledPath() const {
        QString path = iniPath();
        return ToAnsi(path.replace(QStringLiteral("\\"), QStringLiteral("\\\\")));
    }
    AppDirGuard m_state;
};

TEST_F(QrEncoderTest, ReadsTheKeysAndLeavesTheBitmapBesideTheProgram) {
    const std::pair<const char*, int> cases[] = {{"7%", 7}, {"30%", 1}, {"15%", 16}};
    for (const auto& [level, scale] : cases) {
        SCOPED_TRACE(level);
        setKeys(QLatin1String(level), QString::number(scale));
        CQrEncoder encoder;
        encoder.SetQrConFile(doubledPath().constData());
        const char* result = encoder.EnQrText("ABC", "");
        ASSERT_NE(result, nullptr);
        EXPECT_GT(qstrcmp(result, "(null)"), 0);
        EXPECT_EQ(encoder.bitmapPath(), m_state.dir() + QStringLiteral("/TempQr.bmp"));
        const QImage image = DecodeBitmapFile(encoder.bitmapPath());
        const auto symbol = EncodeQrSymbol("ABC", *QrEccFromText(QLatin1String(level)));
        EXPECT_EQ(image.width(), (symbol->width + 2 * kQrQuietZone) * scale);
        EXPECT_EQ(ModulesOf(image, symbol->width, scale), symbol->dark);
    }
}

TEST_F(QrEncoderTest, FailuresGiveNoResult) {
    setKeys(QStringLiteral("7%"), QStringLiteral("2"));
    CQrEncoder encoder;
    encoder.SetQrConFile(doubledPath().constData());
    EXPECT_EQ(encoder.EnQrText("", ""), nullptr);
    EXPECT_EQ(encoder.EnQrText(QByteArray(8000, 'x').constData(), ""), nullptr);  // too much
    // Missing keys: the defaults (25%, 2 pixels a module).
    QFile::remove(iniPath());
    ASSERT_NE(encoder.EnQrText("ABC", ""), nullptr);
    const auto symbol = EncodeQrSymbol("ABC", QrEcc::Q);
    EXPECT_EQ(DecodeBitmapFile(encoder.bitmapPath()).width(),
              (symbol->width + 2 * kQrQuietZone) * 2);
}

TEST(TempFile, NeverFollowsAPlantedLink) {
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("victim"));
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    const QString name = dir.filePath(QStringLiteral("TempQr.bmp"));
    ASSERT_TRUE(QFile::link(victim, name));

    ASSERT_TRUE(WriteTempFile(name, "new picture"));
    EXPECT_FALSE(QFileInfo(name).isSymLink());
    QFile written(name);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "new picture");
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep me");
    // Nothing left beside it but the two names.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
}

TEST(TempFile, UnwritableFolderFallsBackToTheUsersFolder) {
    // A folder that is not there stands in for one we may not write (root may write anywhere).
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
    const QString place = PlaceForTempFile(missing, QStringLiteral("temp.txt"));
    EXPECT_FALSE(place.startsWith(missing));
    EXPECT_TRUE(place.endsWith(QStringLiteral("/temp.txt")));
    EXPECT_EQ(PlaceForTempFile(dir.path(), QStringLiteral("temp.txt")),
              dir.filePath(QStringLiteral("temp.txt")));
    // A file where the folder should be is no folder either.
    EXPECT_NE(PlaceForTempFile(dir.filePath(QStringLiteral("victim")), QStringLiteral("x")),
              dir.filePath(QStringLiteral("victim/x")));
}

}  // namespace
