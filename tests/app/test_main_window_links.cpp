// The main window and its link manager while auto-send runs: the window never waits behind a
// send, and a port change never mixes two links in one send.

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "app/auto_send.h"
#include "app/main_controls.h"
#include "core/program_state.h"
#include "main_window_fixture.h"
#include "tests/support/hex_text.h"
#include "tests/support/printer_peer.h"
#include "tests/support/pty_pair.h"
#include "tests/support/silent_listener.h"

namespace {

class WindowLinksTest : public MainWindowTest {
protected:
    // English, network port, the printer address given, auto-send every `period` ms, each
    // connect attempt waiting up to `connectTimeout`.
    void startAutoSend(quint32 printerAddress, int period, timeval connectTimeout = {1, 0}) {
        writeIni(QStringLiteral("[Printer Address]\nIP=%1\n[Printer Set]\nPort Select=3\n"
                                "[Language Select]\nLanguage=0\n")
                     .arg(DottedQuad(printerAddress))
                     .toUtf8()
                     .constData());
        start();
        window->state().nNetTimeout.set(connectTimeout);
        ctl<QPlainTextEdit>(IDC_CONTENT)->setPlainText(QStringLiteral("AB"));
        ctl<QLineEdit>(IDC_PERIOD)->setText(QString::number(period));
        QTest::mouseClick(ctl<QCheckBox>(IDC_AUTO_SEND), Qt::LeftButton);
    }
    void clickPort(int id) { QTest::mouseClick(ctl<QRadioButton>(id), Qt::LeftButton); }
};

// A printer that never answers, with the longest time-out the options allow: before, a radio
// click waited for up to three connect attempts (90 s) and the exit as long again.
TEST_F(WindowLinksTest, APortClickAndTheExitNeverWaitBehindAHangingConnect) {
    SilentListener silent;
    startAutoSend(silent.hostAddress(), 10, timeval{30, 0});
    QTest::qWait(300);  // the auto-send thread is inside its first connect now

    QElapsedTimer clock;
    clock.start();
    clickPort(IDC_RADIO_USB);
    const qint64 clickMs = clock.elapsed();
    EXPECT_LT(clickMs, 200) << "the radio click waited for the auto-send thread";

    clickPort(IDC_RADIO_NET);  // back to the silent printer: the thread connects again
    QTest::qWait(300);
    clock.restart();
    finish();
    const qint64 exitMs = clock.elapsed();
    EXPECT_LT(exitMs, 1500) << "the exit waited for the auto-send thread";
    std::printf("[          ] radio click %lld ms, exit %lld ms\n", static_cast<long long>(clickMs),
                static_cast<long long>(exitMs));
}

// Auto-send keeps running while the port goes back and forth between a serial printer and a
// network printer: every send went whole to the one link it opened, and none failed.
TEST_F(WindowLinksTest, PortChangesDuringAutoSendNeverMixTwoLinksInOneSend) {
    PrinterPeer network;
    PtyPair serial;
    serial.startReading();
    startAutoSend(network.hostAddress(), 1);
    auto* comList = ctl<QComboBox>(IDC_COM_LIST);
    comList->addItem(serial.slavePath());
    comList->setCurrentIndex(comList->count() - 1);

    for (int round = 0; round < 10; ++round) {
        clickPort(round % 2 == 0 ? IDC_RADIO_COM : IDC_RADIO_NET);
        QTest::qWait(60);
    }
    clickPort(IDC_RADIO_COM);
    const qsizetype serialBefore = serial.received().size();
    ASSERT_FALSE(serial.waitForBytes(serialBefore + 9, std::chrono::seconds(5)).isEmpty());
    EXPECT_EQ(window->findChild<QCheckBox*>(QString::number(IDC_AUTO_SEND))->isChecked(), true);
    EXPECT_FALSE(ctl<QLineEdit>(IDC_STATUS)->text().startsWith(QStringLiteral("Automatic")))
        << "auto-send stopped: " << ctl<QLineEdit>(IDC_STATUS)->text().toStdString();
    QTest::mouseClick(ctl<QCheckBox>(IDC_AUTO_SEND), Qt::LeftButton);  // stop
    finish();

    const QByteArray onSerial = serial.received();
    EXPECT_EQ(onSerial.size() % 3, 0);
    EXPECT_EQ(onSerial, QByteArray("AB\0", 3).repeated(onSerial.size() / 3));
    int networkSends = 0;
    for (const Bytes& connection : network.receivedPerConnection()) {
        if (!connection.empty()) {  // a connect cut short by a click carries nothing
            EXPECT_EQ(HexText(connection), "41 42 00");
            ++networkSends;
        }
    }
    EXPECT_GT(networkSends, 0);
    EXPECT_GT(onSerial.size(), 0);
}

}  // namespace
