// The driver test dialog, headless, printing to a throw-away print service whose queues capture
// every job: the job's name, its printer and the text of the document.
#include <QAbstractButton>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include "core/program_state.h"
#include "drivertest/driver_test_dialog.h"
#include "drivertest/driver_test_print.h"
#include "tests/drivertest/print_service_fixture.h"

namespace {

class DriverTestDialogTest : public PrintServiceTest {
protected:
    void open(bool chinese = true) {
        dialog = std::make_unique<CDriverTest>(chinese);
        dialog->show();
    }
    void click(int id) { QTest::mouseClick(dialog->control<QAbstractButton>(id), Qt::LeftButton); }
    QString printerText() const {
        return dialog->control<QLabel>(CDriverTest::IDC_PRINTER_NAME)->text();
    }
    // The one job expected, with its queue, name and pages.
    void expectOneJob(const QString& queue, const char* title, int pages) {
        const auto jobs = cupsd->waitForJobs(1);
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(jobs[0].queue, queue);
        EXPECT_EQ(jobs[0].title, QString::fromUtf8(title));
        EXPECT_EQ(jobs[0].id, dialog->lastPrint().jobId);
        EXPECT_EQ(PdfPageLines(jobs[0].document), QList<QStringList>(pages, PrintedLines()));
        EXPECT_EQ(cupsd->serviceJobs().size(), 1) << cupsd->serviceJobs().join(u'\n').toStdString();
    }

    std::unique_ptr<CDriverTest> dialog;
};

TEST_F(DriverTestDialogTest, OpensOnTheApplicationsPrinterWithTheLanguagesTexts) {
    queues({"POS-80", kLongQueue});
    struct Case {
        int chinese;
        const char* label;
        const char* print;
        const char* printDialog;
    };
    for (const Case& c :
         {Case{1, "打印机:", "打印", "高级"}, Case{0, "Printer:", "Print", "Advence"}}) {
        open(c.chinese != 0);
        EXPECT_EQ(dialog->windowTitle(), "Driver Test");
        EXPECT_EQ(printerText(), "POS-80");
        EXPECT_EQ(dialog->control<QLabel>(CDriverTest::IDC_PRINTER_LABEL)->text(),
                  QString::fromUtf8(c.label));
        EXPECT_EQ(dialog->control<QAbstractButton>(CDriverTest::IDC_CHOOSE)->text(), "...");
        EXPECT_EQ(dialog->control<QAbstractButton>(CDriverTest::IDOK)->text(),
                  QString::fromUtf8(c.print));
        EXPECT_EQ(dialog->control<QAbstractButton>(CDriverTest::IDC_PRINT_DIALOG)->text(),
                  QString::fromUtf8(c.printDialog));
    }
}

TEST_F(DriverTestDialogTest, PrintGivesOneDriverTestJobOnTheChosenPrinter) {
    queues({"POS-80", kLongQueue});
    open(false);  // the page is Chinese whatever the interface language
    click(CDriverTest::IDOK);
    expectOneJob("POS-80", "Driver Test", 1);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(DriverTestDialogTest, AnotherPrinterPrintsThereAndTheApplicationKeepsItsOwn) {
    queues({"POS-80", kLongQueue});
    open();
    ui.answerPrint(kLongQueue);
    click(CDriverTest::IDC_CHOOSE);
    EXPECT_EQ(printerText(), kLongQueue);
    click(CDriverTest::IDOK);
    expectOneJob(kLongQueue, "Driver Test", 1);
    EXPECT_EQ(AppPrinterDefaults()->printerName(), "POS-80");
    // The next opening starts on the application's printer again.
    open();
    EXPECT_EQ(printerText(), "POS-80");
}

TEST_F(DriverTestDialogTest, ACancelledChoiceKeepsThePrinter) {
    queues({"POS-80", kLongQueue});
    open();
    ui.answerPrint(QString());
    click(CDriverTest::IDC_CHOOSE);
    EXPECT_EQ(printerText(), "POS-80");
    click(CDriverTest::IDOK);
    expectOneJob("POS-80", "Driver Test", 1);
}

// The system's dialog starts on the system's default printer, not on the one chosen here; two
// copies are one job of two pages.
TEST_F(DriverTestDialogTest, SystemDialogPrintsAPagePerCopy) {
    queues({"POS-80", kLongQueue});
    open();
    ui.answerPrint(kLongQueue);
    click(CDriverTest::IDC_CHOOSE);
    ui.answerPrint(kLongQueue, 2);
    click(CDriverTest::IDC_PRINT_DIALOG);
    ASSERT_EQ(ui.printDialogs.size(), 2u);
    EXPECT_EQ(ui.printDialogs[1].printerName, "POS-80");
    EXPECT_EQ(ui.printDialogs[1].copies, 1);
    expectOneJob(kLongQueue, "Velmoria Driver test", 2);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DriverTestDialogTest, CancelledSystemDialogPrintsNothing) {
    queues({"POS-80"});
    open();
    ui.answerPrint(QString());
    click(CDriverTest::IDC_PRINT_DIALOG);
    EXPECT_EQ(dialog->lastPrint().jobId, 0);
    EXPECT_EQ(cupsd->serviceJobs(), QStringList());
}

TEST_F(DriverTestDialogTest, WithoutAnyPrinterItSaysSoAndPrintsNothing) {
    queues({});
    open();
    EXPECT_EQ(printerText(), "printer not set...");
    click(CDriverTest::IDOK);
    EXPECT_EQ(dialog->lastPrint().jobId, 0);
    EXPECT_EQ(cupsd->serviceJobs(), QStringList());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(dialog->isVisible());
}

// Rows of the picture that hold ink, as [first, last] bands.
QList<std::pair<int, int>> InkBands(const QImage& image) {
    QList<std::pair<int, int>> bands;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x) {
            ink = qGray(image.pixel(x, y)) < 128;
        }
        if (ink && (bands.isEmpty() || bands.last().second != y - 1)) {
            bands.append({y, y});
        } else if (ink) {
            bands.last().second = y;
        }
    }
    return bands;
}

// The lines stand one under the other, from the top, one line spacing apart.
TEST(DriverTestPage, LinesAreOneLineSpacingApart) {
    QImage image(1400, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(48);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const int step = metrics.height() + qMax(0, metrics.leading());
    DrawDriverTestLines(painter);
    painter.end();

    const auto bands = InkBands(image);
    ASSERT_EQ(bands.size(), 4) << "the three blank lines draw nothing";
    EXPECT_LT(bands[0].first, step);
    for (int i = 1; i < bands.size(); ++i) {
        // Glyph tops differ by a pixel or two between lines of CJK characters.
        EXPECT_NEAR(bands[i].first - bands[i - 1].first, step, 3) << "line " << i + 1;
        EXPECT_LT(bands[i - 1].second, bands[i].first);
    }
    EXPECT_LT(bands[3].second, 4 * step);
    EXPECT_EQ(DriverTestLines().size(), 7);
    EXPECT_EQ(DriverTestLines().mid(4), QStringList(3, QStringLiteral("   ")));
}

}  // namespace
