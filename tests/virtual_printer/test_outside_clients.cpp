// Outside ESC/POS encoders from the npm registry build their own receipts and send them to the
// real virtual printer, as a point-of-sale program would: what they meant must come out.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>

#include "tests/virtual_printer/virtual_printer_run.h"

namespace {

// How much of two receipts' ink lies where the other has ink too: both cut into blocks of 8 x 8
// dots, a block inked when a sixteenth of it is dark; the share of the inked blocks of either
// picture that have an inked block of the other at most one block away. Glyphs of two fonts
// differ in detail, so the measure is of layout: lines, columns, symbols, pictures.
double LayoutAgreement(const QImage& a, const QImage& b) {
    constexpr int kBlock = 8;
    const int columns = std::max(a.width(), b.width()) / kBlock + 1;
    const int rows = std::max(a.height(), b.height()) / kBlock + 1;
    const auto blocks = [&](const QImage& image) {
        std::vector<int> dark(static_cast<std::size_t>(columns * rows), 0);
        const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < gray.height(); ++y) {
            for (int x = 0; x < gray.width(); ++x) {
                dark[static_cast<std::size_t>(y / kBlock * columns + x / kBlock)] +=
                    gray.constScanLine(y)[x] < 128;
            }
        }
        std::vector<bool> inked(dark.size());
        for (std::size_t i = 0; i < dark.size(); ++i) {
            inked[i] = dark[i] * 16 >= kBlock * kBlock;
        }
        return inked;
    };
    const std::vector<bool> inkA = blocks(a), inkB = blocks(b);
    const auto near = [&](const std::vector<bool>& ink, int column, int row) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int c = column + dx, r = row + dy;
                if (c >= 0 && r >= 0 && c < columns && r < rows &&
                    ink[static_cast<std::size_t>(r * columns + c)]) {
                    return true;
                }
            }
        }
        return false;
    };
    int inked = 0, matched = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::size_t i = static_cast<std::size_t>(row * columns + column);
            if (inkA[i]) {
                ++inked;
                matched += near(inkB, column, row);
            }
            if (inkB[i]) {
                ++inked;
                matched += near(inkA, column, row);
            }
        }
    }
    return inked == 0 ? 0.0 : static_cast<double>(matched) / inked;
}

// Runs a program to its end; its standard output, empty after a failure.
QByteArray Output(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

class OutsideClient : public VirtualPrinterRun, public testing::WithParamInterface<const char*> {};

TEST_P(OutsideClient, ReceiptsComeOutAsTheClientMeantThem) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NODE_PATH", TARNWICK_NODE_MODULES);
    const QJsonObject expected = QJsonDocument::fromJson(Output(TARNWICK_NODE,
                                                                {TARNWICK_CLIENT_SCRIPT, GetParam(),
                                                                 m_address, "9100", m_out.path()},
                                                                environment))
                                     .object();
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_FALSE(waitForReceipt(1).isNull()) << events().toStdString();

    // No command the client sent was left unknown.
    for (const QByteArray& line : events().split('\n')) {
        EXPECT_FALSE(line.contains("\"command\":\"unknown\"")) << line.toStdString();
    }
    // The text lines are in the transcript.
    QFile transcriptFile(QDir(folder()).filePath("receipt-0001.txt"));
    ASSERT_TRUE(transcriptFile.open(QIODevice::ReadOnly));
    const QString transcript = QString::fromUtf8(transcriptFile.readAll());
    for (const QJsonValue line : expected["lines"].toArray()) {
        EXPECT_TRUE(transcript.contains(line.toString())) << line.toString().toStdString() << "\n"
                                                          << transcript.toStdString();
    }
    // Every barcode and QR code decodes to exactly its content.
    const QStringList decoded =
        QString::fromUtf8(Output(TARNWICK_ZBARIMG, {"--raw", "-q", receiptPath(1)}))
            .split('\n', Qt::SkipEmptyParts);
    for (const QJsonValue code : expected["codes"].toArray()) {
        EXPECT_TRUE(decoded.contains(code.toString()))
            << code.toString().toStdString() << " not among " << decoded.join(", ").toStdString();
    }
    // PDF417 and the like, which zbarimg cannot read, are read by zxing-cpp.
    if (!expected["codes2d"].toArray().isEmpty()) {
        const QString pgm = m_out.filePath("receipt.pgm");
        ASSERT_TRUE(QImage(receiptPath(1)).convertToFormat(QImage::Format_Grayscale8).save(pgm));
        const QStringList read =
            QString::fromUtf8(Output(TARNWICK_SYSTEM_PYTHON, {TARNWICK_DECODE_SYMBOLS, pgm}))
                .split('\n', Qt::SkipEmptyParts);
        for (const QJsonValue code : expected["codes2d"].toArray()) {
            EXPECT_TRUE(read.contains(code.toString()))
                << code.toString().toStdString() << " not among " << read.join(", ").toStdString();
        }
    }
    // The client's own picture of the receipt, where it draws one, has the same layout.
    const QString svg = expected["svg"].toString();
    if (!svg.isEmpty()) {
        // The picture names a web font; it is dropped, so the rasteriser never looks online.
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray content = file.readAll();
        content = QString::fromUtf8(content)
                      .remove(QRegularExpression("@import url\\([^)]*\\);"))
                      .toUtf8();
        QFile offline(m_out.filePath("offline.svg"));
        ASSERT_TRUE(offline.open(QIODevice::WriteOnly));
        offline.write(content);
        offline.close();
        const QString png = m_out.filePath("client.png");
        Output(TARNWICK_RSVG_CONVERT, {"-b", "white", "-w", "576", offline.fileName(), "-o", png});
        const QImage theirs(png);
        ASSERT_EQ(theirs.width(), 576);
        const double agreement = LayoutAgreement(QImage(receiptPath(1)), theirs);
        std::printf("layout agreement with the client's own picture: %.3f\n", agreement);
        EXPECT_GE(agreement, 0.9);
    }
}

INSTANTIATE_TEST_SUITE_P(Npm, OutsideClient,
                         testing::Values("receiptline", "node-thermal-printer", "escpos",
                                         "esc-pos-encoder"),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param);
                             return name.remove('-').toStdString();
                         });

}  // namespace
