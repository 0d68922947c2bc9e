// The print driver end to end: a throw-away CUPS scheduler with queues on our PPDs printing to
// a real tarnwick-virtual-printer through the socket backend; lp of a PDF made here (text, a QR
// code, a grey gradient) must come out as poppler renders the same page at 203 dpi.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "core/program_state.h"
#include "drivertest/app_printer.h"
#include "drivertest/driver_test_dialog.h"
#include "graphics/qr_symbol.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/cups_server.h"
#include "tests/support/empty_settings_file.h"
#include "tests/support/ui_recorder.h"
#include "tests/virtual_printer/virtual_printer_run.h"

namespace {

void DrawReceipt(QPainter& painter, int dots);

const QByteArray kQrText = "TARNWICK-DRIVER-0042";

// Receipt pages as wide as the printer prints (`dots` at 203 dpi) and 100 mm long.
QString MakeReceiptPdf(const QString& path, int dots, int pages = 1) {
    QPdfWriter pdf(path);
    pdf.setResolution(203);
    pdf.setPageSize(QPageSize(QSizeF(dots * 72.0 / 203 + 0.01, 283.46), QPageSize::Point,
                              QStringLiteral("receipt"), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&pdf);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            pdf.newPage();
        }
        DrawReceipt(painter, dots);
    }
    painter.end();
    return path;
}

void DrawReceipt(QPainter& painter, int dots) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(10, 20, dots - 20, 40), Qt::AlignLeft, QStringLiteral("Total 12.50"));
    const auto symbol = EncodeQrSymbol(kQrText, QrEcc::M);
    const int module = 6;
    for (int y = 0; y < symbol->width; ++y) {
        for (int x = 0; x < symbol->width; ++x) {
            if (symbol->isDark(x, y)) {
                painter.fillRect(QRect(40 + x * module, 100 + y * module, module, module),
                                 Qt::black);
            }
        }
    }
    QLinearGradient gradient(0, 0, dots, 0);
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(QRect(0, 400, dots, 120), gradient);
}

// The page as pdftoppm renders it in grey at 203 dpi.
QImage Rendered(const QString& pdf, const QString& prefix) {
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("203"), QStringLiteral("-gray"),
                QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0) {
        return {};
    }
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// How many dots differ between the receipt and the reference thresholded at half grey, over
// the reference's area (rows the receipt lacks count as blank).
double DifferingFraction(const QImage& receipt, const QImage& reference) {
    qint64 differing = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const bool want = qGray(reference.pixel(x, y)) < 128;
            const bool got =
                y < receipt.height() && x < receipt.width() && qGray(receipt.pixel(x, y)) < 128;
            differing += want != got;
        }
    }
    return double(differing) / (double(reference.width()) * reference.height());
}

QString Decoded(const QString& png) {
    QProcess tool;
    tool.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

class PrintDriverTest : public VirtualPrinterRun {
protected:
    void SetUp() override {
        QString whyNot;
        m_cupsd = ThrowAwayCupsd::shared(&whyNot);
        if (!m_cupsd) {
            GTEST_SKIP() << whyNot.toStdString();
        }
        QString error;
        ASSERT_TRUE(m_cupsd->setQueues({}, {}, &error)) << error.toStdString();
        VirtualPrinterRun::SetUp();
        ResetAppPrinter();
    }

    void TearDown() override {
        ResetAppPrinter();
        VirtualPrinterRun::TearDown();
    }

    // A queue on the model's PPD, run by the filter of this build, to the virtual printer.
    void addQueue(const QString& queue, const QString& model, const QStringList& options) {
        QFile source(QStringLiteral(TARNWICK_PPD_DIR "/tarnwick-%1.ppd").arg(model));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
        QString ppd = QString::fromUtf8(source.readAll());
        ppd.replace(QStringLiteral(" rastertotarnwick\""),
                    QStringLiteral(" %1\"").arg(BinPath("rastertotarnwick")));
        const QString copy = m_out.filePath(queue + QStringLiteral(".ppd"));
        QFile target(copy);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(ppd.toUtf8());
        target.close();
        QString error;
        ASSERT_TRUE(m_cupsd->addDriverQueue(
            queue, QStringLiteral("socket://%1:9100").arg(m_address), copy, options, &error))
            << error.toStdString();
    }

    void lp(const QString& queue, const QString& file, const QStringList& options = {}) {
        QStringList arguments{QStringLiteral("-d"), queue};
        for (const QString& option : options) {
            arguments << QStringLiteral("-o") << option;
        }
        QString output;
        ASSERT_EQ(RunCupsTool(QStringLiteral("lp"), arguments << file, &output), 0)
            << output.toStdString();
    }

    // Waits for the printer's event log to hold `count` receipts; their paths.
    QStringList waitForReceipts(int count) {
        static const QRegularExpression receipt(QStringLiteral("\"command\":\"receipt\""));
        for (int i = 0; i < 600 && QString::fromUtf8(events()).count(receipt) < count; ++i) {
            QThread::msleep(50);
        }
        QStringList paths;
        for (int n = 1; n <= count; ++n) {
            paths << receiptPath(n);
        }
        return paths;
    }

    // Prints the receipt PDF on a queue of the model to a virtual printer of that width.
    void checkPrintsAsRendered(const QString& model, int dots);

    ThrowAwayCupsd* m_cupsd = nullptr;
    AppDirGuard m_state;
    UiRecorder m_ui;
};

// The commands the printer received, in order: runs of raster bands as one "raster", feeds and
// connection notes left out, drawer pulses with their pin.
QStringList Commands(const QByteArray& events) {
    QStringList commands;
    for (const QByteArray& line : events.split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        const QString command = event.value(QStringLiteral("command")).toString();
        QString word = command == QLatin1String("GS v 0")  ? QStringLiteral("raster")
                       : command == QLatin1String("GS V")  ? QStringLiteral("cut")
                       : command == QLatin1String("ESC @") ? QStringLiteral("init")
                                                           : QString();
        if (command == QLatin1String("ESC p")) {
            word = event.value(QStringLiteral("meaning")).toString().section(u':', 0, 0);
        }
        if (!word.isEmpty() &&
            !(word == QLatin1String("raster") && !commands.isEmpty() && commands.last() == word)) {
            commands << word;
        }
    }
    return commands;
}

void PrintDriverTest::checkPrintsAsRendered(const QString& model, int dots) {
    // Blank rows as blank raster: the virtual printer adds its line spacing to a paper feed
    // between images, which would shift everything below it.
    addQueue(model, model.toLower().remove(u'-'),
             {QStringLiteral("media=X%1MMY100MM").arg(model.right(2)),
              QStringLiteral("TarnwickBlankFeeds=Raster")});
    const QString pdf = MakeReceiptPdf(m_out.filePath(QStringLiteral("page.pdf")), dots);
    lp(model, pdf);
    const QStringList receipts = waitForReceipts(1);
    const QImage receipt(receipts[0]);
    ASSERT_FALSE(receipt.isNull()) << events().toStdString();
    const QImage reference = Rendered(pdf, m_out.filePath(QStringLiteral("reference")));
    ASSERT_FALSE(reference.isNull());
    EXPECT_EQ(receipt.width(), dots);
    EXPECT_TRUE(events().contains(QStringLiteral("raster image %1 x").arg(dots).toUtf8()));
    // Measured: about 0.5 % of the dots (edges of the letters, where the print service's
    // rasteriser and pdftoppm anti-alias differently).
    EXPECT_LT(DifferingFraction(receipt, reference), 0.01);
    EXPECT_EQ(Decoded(receipts[0]), QString::fromLatin1(kQrText));
}

TEST_F(PrintDriverTest, The80mmQueuePrintsAPdfAsPopplerRendersItThresholded) {
    checkPrintsAsRendered(QStringLiteral("POS-80"), 576);
}

TEST_F(PrintDriverTest, The58mmQueuePrints384DotsWide) {
    stopPrinter();
    startPrinter({QStringLiteral("--model"), QStringLiteral("58")});
    checkPrintsAsRendered(QStringLiteral("POS-58"), 384);
}

TEST_F(PrintDriverTest, GreyIsDitheredToTheSameShade) {
    addQueue(QStringLiteral("POS-80"), QStringLiteral("pos80"),
             {QStringLiteral("media=X80MMY100MM"), QStringLiteral("TarnwickBlankFeeds=Raster"),
              QStringLiteral("TarnwickDither=FloydSteinberg")});
    const QString pdf = MakeReceiptPdf(m_out.filePath(QStringLiteral("page.pdf")), 576);
    lp(QStringLiteral("POS-80"), pdf);
    const QImage receipt(waitForReceipts(1)[0]);
    const QImage reference = Rendered(pdf, m_out.filePath(QStringLiteral("reference")));
    ASSERT_FALSE(receipt.isNull());
    ASSERT_FALSE(reference.isNull());
    // Each 24 x 24 block of the gradient: the share of dots printed against the page's
    // darkness there.
    double worst = 0;
    for (int top = 400; top + 24 <= 520; top += 24) {
        for (int left = 0; left + 24 <= 576; left += 24) {
            double ink = 0;
            double dark = 0;
            for (int y = top; y < top + 24; ++y) {
                for (int x = left; x < left + 24; ++x) {
                    ink += qGray(receipt.pixel(x, y)) < 128;
                    dark += (255 - qGray(reference.pixel(x, y))) / 255.0;
                }
            }
            worst = std::max(worst, std::abs(ink - dark) / (24 * 24));
        }
    }
    EXPECT_LT(worst, 0.08);
}

TEST_F(PrintDriverTest, CutAndDrawerComeAsTheOptionsAsk) {
    struct Case {
        QStringList options;
        QStringList commands;
    };
    const Case cases[] = {
        {{"TarnwickCut=Page", "TarnwickDrawer=Before", "TarnwickPin=Pin5"},
         {"init", "cash drawer pulse on pin 5", "raster", "cut", "raster", "cut"}},
        {{"TarnwickCut=Job", "TarnwickDrawer=After", "TarnwickPin=Pin2"},
         {"init", "raster", "cut", "cash drawer pulse on pin 2"}},
        {{"TarnwickCut=None"}, {"init", "raster"}},
    };
    addQueue(QStringLiteral("POS-80"), QStringLiteral("pos80"),
             {QStringLiteral("media=X80MMY100MM")});
    const QString pdf = MakeReceiptPdf(m_out.filePath(QStringLiteral("two.pdf")), 576, 2);
    int jobs = 0;
    for (const Case& c : cases) {
        const int before = int(events().size());
        lp(QStringLiteral("POS-80"), pdf, c.options);
        ++jobs;
        for (int i = 0; i < 600 && events().count("\"meaning\":\"closed") < jobs; ++i) {
            QThread::msleep(50);
        }
        EXPECT_EQ(Commands(events().mid(before)), c.commands) << c.options.join(' ').toStdString();
    }
}

// The impact model: 8-dot ESC * bands, 400 dots across, one band per line of 16/144 inch.
TEST_F(PrintDriverTest, TheImpactQueuePrintsInEightDotBands) {
    addQueue(QStringLiteral("POS-76"), QStringLiteral("pos76"),
             {QStringLiteral("media=X76MMY100MM")});
    // 507 dots at 203 dpi is the model's 2.5 inches.
    lp(QStringLiteral("POS-76"), MakeReceiptPdf(m_out.filePath(QStringLiteral("page.pdf")), 507));
    const QStringList receipts = waitForReceipts(1);
    const QByteArray log = events();
    EXPECT_TRUE(log.contains("\"raw\":\"1B 33 10\"")) << log.toStdString();
    EXPECT_TRUE(log.contains("bit image mode 1, 400 columns"));
    EXPECT_FALSE(log.contains("GS v 0"));
    // No picture comparison: the virtual printer is a thermal one and draws ESC * dots at its
    // own pitch (203 x 68 dpi), not the impact head's, so the page comes out narrower.
    EXPECT_FALSE(QImage(receipts[0]).isNull());
}

// The window's driver test and tarnwick-cli driver-test print the same page through the
// driver: the printer gets it as raster and both receipts come out dot for dot the same.
TEST_F(PrintDriverTest, TheDriverTestOfTheWindowAndOfTheToolPrintThroughTheQueue) {
    addQueue(QStringLiteral("POS-80"), QStringLiteral("pos80"), {});
    QString output;
    ASSERT_EQ(RunCupsTool(QStringLiteral("lpadmin"),
                          {QStringLiteral("-d"), QStringLiteral("POS-80")}, &output),
              0)
        << output.toStdString();
    // The page is the same whatever the interface language; each dialog is kept as a picture.
    const QString pictures =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(pictures);
    QImage window;
    int printed = 0;
    for (const int chinese : {1, 0}) {
        CDriverTest dialog(chinese != 0);
        dialog.show();
        dialog.grab().save(pictures + (chinese ? QStringLiteral("/driver_test_dialog_zh.png")
                                               : QStringLiteral("/driver_test_dialog_en.png")));
        QTest::mouseClick(dialog.control<QAbstractButton>(CDriverTest::IDOK), Qt::LeftButton);
        EXPECT_TRUE(m_ui.boxes.empty());
        ++printed;
        const QImage page(waitForReceipts(printed).last());
        ASSERT_FALSE(page.isNull()) << events().toStdString();
        if (window.isNull()) {
            window = page;
        }
        EXPECT_EQ(page, window) << "interface language " << (chinese ? "zh" : "en");
    }

    QProcess cli;
    cli.start(BinPath("tarnwick-cli"),
              {QStringLiteral("--ini"), EmptySettingsFile(), QStringLiteral("driver-test"),
               QStringLiteral("--printer"), QStringLiteral("POS-80")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QImage tool(waitForReceipts(printed + 1).last());
    ASSERT_FALSE(tool.isNull()) << events().toStdString();

    EXPECT_EQ(window.width(), 576);
    EXPECT_GT(Ink(window, window.rect()), 500);
    EXPECT_EQ(window, tool);
    EXPECT_TRUE(events().contains("raster image 576 x"));
}

}  // namespace
