// The port options dialog, headless: its first state in both languages, what OK and Cancel
// keep, and the opener closing the serial port.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "core/program_state.h"
#include "link/com_set_dialog.h"
#include "link/link_manager.h"
#include "link/port_options.h"
#include "tests/support/app_dir_guard.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/pty_pair.h"
#include "tests/support/silent_listener.h"
#include "ui/ip_address_edit.h"
#include "ui/xp_button.h"

namespace {

constexpr quint32 kIniPrinter = 0xC0A87B64;    // 192.168.123.100, loaded at start
constexpr quint32 kFieldPrinter = 0xC0A80164;  // 192.168.1.100, the field now

using Id = CComSetDialog::ControlId;

QString TextOf(QWidget* widget) {
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return group->title();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    return QString();
}

class ComSetDialogTest : public ::testing::Test {
protected:
    void SetUp() override { program.addrMonitor.set(MakeSocketAddress(kConfigPort, kIniPrinter)); }
    template <class T = QWidget>
    T* at(CComSetDialog& dialog, int id) {
        T* found = dialog.control<T>(id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    void click(CComSetDialog& dialog, int id) {
        QTest::mouseClick(at<QAbstractButton>(dialog, id), Qt::LeftButton);
    }

    AppDirGuard m_state;
    ProgramState program;
};

TEST_F(ComSetDialogTest, FirstOpeningInBothLanguages) {
    struct Case {
        int chinese;
        const char* png;
        std::vector<std::pair<int, QString>> texts;
    };
    const Case cases[] = {
        {1,
         "com_set_zh.png",
         {{Id::IDC_SERIAL_GROUP, "串口设置:"},
          {Id::IDC_BYTESIZE_LABEL, "数据位:"},
          {Id::IDC_PARITY_LABEL, "奇偶校验:"},
          {Id::IDC_STOPBITS_LABEL, "停止位:"},
          {Id::IDC_LOCK, "Lock"},
          {Id::IDC_NETWORK_GROUP, "网口设置:"},
          {Id::IDC_TIMEOUT_LABEL, "连接超时:"},
          {Id::IDC_TIMEOUT_HINT,
           "当确认打印机已正确连接却连接失败时,可尝试加大超时,程序默认超时1s"},
          {Id::IDC_MONITOR_LABEL, "监控IP:"},
          {Id::IDC_DEFAULT_IP, "默认IP:"},
          {Id::IDOK, "确定"},
          {Id::IDCANCEL, "取消"}}},
        {0,
         "com_set_en.png",
         {{Id::IDC_SERIAL_GROUP, "ComSet:"},
          {Id::IDC_BYTESIZE_LABEL, "ByteSize:"},
          {Id::IDC_PARITY_LABEL, "Parity:"},
          {Id::IDC_STOPBITS_LABEL, "StopBits:"},
          {Id::IDC_LOCK, "Lock"},
          {Id::IDC_NETWORK_GROUP, "NetSet:"},
          {Id::IDC_TIMEOUT_LABEL, "TimeOut:"},
          {Id::IDC_TIMEOUT_HINT,
           "(Sure the printer is properly connected but the connection fails,you can try to "
           "increase the timeout, the default timeout 1s)"},
          {Id::IDC_MONITOR_LABEL, "MonitorIP:"},
          {Id::IDC_DEFAULT_IP, "Default IP:"},
          {Id::IDOK, "OK"},
          {Id::IDCANCEL, "Cancel"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png);
        program.bChinese = c.chinese;
        CComSetDialog dialog(program, nullptr, kFieldPrinter);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), "Com Set");
        for (const auto& [id, text] : c.texts) {
            EXPECT_EQ(TextOf(at(dialog, id)), text) << id;
        }
        EXPECT_EQ(at<QComboBox>(dialog, Id::IDC_BYTESIZE)->currentText(), "8");
        EXPECT_EQ(at<QComboBox>(dialog, Id::IDC_PARITY)->currentText(), "None");
        EXPECT_EQ(at<QComboBox>(dialog, Id::IDC_STOPBITS)->currentText(), "1");
        EXPECT_EQ(at<QComboBox>(dialog, Id::IDC_TIMEOUT)->currentText(), "1s");
        EXPECT_EQ(at<QComboBox>(dialog, Id::IDC_TIMEOUT)->count(), 30);
        EXPECT_TRUE(at<QCheckBox>(dialog, Id::IDC_DEFAULT_IP)->isChecked());
        EXPECT_TRUE(at<QCheckBox>(dialog, Id::IDC_LOCK)->isChecked());
        auto* monitor = at<IpAddressEdit>(dialog, Id::IDC_MONITOR_IP);
        EXPECT_FALSE(monitor->isEnabled());
        EXPECT_EQ(monitor->address(), kIniPrinter);
        for (int id : {Id::IDC_BYTESIZE, Id::IDC_PARITY, Id::IDC_STOPBITS}) {
            EXPECT_FALSE(at(dialog, id)->isEnabled()) << id;
        }
        EXPECT_TRUE(at(dialog, Id::IDC_TIMEOUT)->isEnabled());
        EXPECT_NE(qobject_cast<CXPButton*>(at(dialog, Id::IDOK)), nullptr);
        EXPECT_NE(qobject_cast<CXPButton*>(at(dialog, Id::IDCANCEL)), nullptr);
        // Every label's text fits it (the hint wraps within its height).
        for (const auto& [id, text] : c.texts) {
            auto* label = qobject_cast<QLabel*>(at(dialog, id));
            if (!label) {
                continue;
            }
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height()) << id;
            } else {
                EXPECT_LE(label->sizeHint().width(), label->width()) << id;
            }
        }
        // A picture of it for a look by eye, beside the main window's (build/screenshots).
        const QString folder = QCoreApplication::applicationDirPath() + "/../screenshots";
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(dialog.grab().save(folder + "/" + c.png));
    }
}

TEST_F(ComSetDialogTest, UnlockedChoicesAndTheMonitorAddressAreStoredByOk) {
    program.bChinese = 0;
    CComSetDialog dialog(program, nullptr, kFieldPrinter);
    dialog.show();
    click(dialog, Id::IDC_LOCK);
    for (int id : {Id::IDC_BYTESIZE, Id::IDC_PARITY, Id::IDC_STOPBITS}) {
        EXPECT_TRUE(at(dialog, id)->isEnabled()) << id;
    }
    at<QComboBox>(dialog, Id::IDC_BYTESIZE)->setCurrentIndex(3);  // "7"
    at<QComboBox>(dialog, Id::IDC_PARITY)->setCurrentIndex(2);    // "EVEN"
    at<QComboBox>(dialog, Id::IDC_STOPBITS)->setCurrentIndex(2);  // "2"
    at<QComboBox>(dialog, Id::IDC_TIMEOUT)->setCurrentIndex(4);   // "5s"
    click(dialog, Id::IDC_DEFAULT_IP);  // cleared: the address may be typed
    auto* monitor = at<IpAddressEdit>(dialog, Id::IDC_MONITOR_IP);
    EXPECT_TRUE(monitor->isEnabled());
    EXPECT_EQ(program.bMonitorIpDefault, 0);
    monitor->setAddress(0xC0A80132);  // 192.168.1.50
    click(dialog, Id::IDOK);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(program.nByteSize, 7);
    EXPECT_EQ(program.nParity, 2);
    EXPECT_EQ(program.nStopBits, 2);
    EXPECT_EQ(program.nNetTimeout.get().tv_sec, 5);
    EXPECT_EQ(HostAddress(program.addrMonitor.get()), 0xC0A80132u);
    EXPECT_EQ(ntohs(program.addrMonitor.get().sin_port), kConfigPort);
    EXPECT_EQ(HostAddress(program.addrPrinter.get()), 0u);  // the printer link keeps its own
}

TEST_F(ComSetDialogTest, TypedParityAndStopBitsThatNameNoItem) {
    CComSetDialog dialog(program, nullptr, kFieldPrinter);
    click(dialog, Id::IDC_LOCK);
    at<QComboBox>(dialog, Id::IDC_PARITY)->setEditText("XYZ");
    at<QComboBox>(dialog, Id::IDC_STOPBITS)->setEditText("3");
    click(dialog, Id::IDOK);
    EXPECT_EQ(program.nParity, 255);  // refused when the port is next configured
    EXPECT_EQ(program.nStopBits, 0);
}

TEST_F(ComSetDialogTest, TickingDefaultIsKeptAlthoughTheDialogIsCancelled) {
    program.bMonitorIpDefault = 0;
    CComSetDialog dialog(program, nullptr, kFieldPrinter);
    auto* monitor = at<IpAddressEdit>(dialog, Id::IDC_MONITOR_IP);
    EXPECT_TRUE(monitor->isEnabled());
    at<QComboBox>(dialog, Id::IDC_TIMEOUT)->setCurrentIndex(9);

    click(dialog, Id::IDC_DEFAULT_IP);
    EXPECT_EQ(program.bMonitorIpDefault, 1);
    EXPECT_FALSE(monitor->isEnabled());
    EXPECT_EQ(monitor->address(), kFieldPrinter);  // follows the printer address field
    click(dialog, Id::IDCANCEL);

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(program.bMonitorIpDefault, 1);
    EXPECT_EQ(HostAddress(program.addrMonitor.get()), kIniPrinter);  // the address is not stored
    EXPECT_EQ(program.nNetTimeout.get().tv_sec, 1);
}

TEST_F(ComSetDialogTest, OpeningClosesTheSerialPortEvenWhenCancelled) {
    PtyPair printer;
    printer.startReading();
    FakeMainWindow window;
    window.state().nPortType = PORT_COM;
    window.state().strComName.set(printer.slavePath());
    const std::uint8_t byte = 0x0A;
    ASSERT_EQ(window.links().SendToPrinter(&byte, 1), 1);
    const auto serialOpen = [&] { return window.links().hold().serial().isOpen(); };
    ASSERT_TRUE(serialOpen());

    bool wasClosedWhileOpen = false;
    quint32 handedOver = 0;
    QTimer::singleShot(0, [&] {
        wasClosedWhileOpen = !serialOpen();
        auto* dialog = qobject_cast<CComSetDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        handedOver = dialog->printerAddressField();
        QTest::mouseClick(dialog->control<QAbstractButton>(Id::IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(CComSetDialog::Open(nullptr, window.links(), window.state(), kFieldPrinter),
              QDialog::Rejected);
    EXPECT_TRUE(wasClosedWhileOpen);
    EXPECT_FALSE(serialOpen());
    EXPECT_EQ(handedOver, kFieldPrinter);
}

// "5s" and OK: the next connection takes five seconds for each attempt. (How long a connect
// then waits is the TCP link's own business, measured in its tests with a real silent peer.)
TEST_F(ComSetDialogTest, FiveSecondTimeoutReachesTheNextConnection) {
    FakeMainWindow window;
    {
        CComSetDialog dialog(window.state(), nullptr, kFieldPrinter);
        at<QComboBox>(dialog, Id::IDC_TIMEOUT)->setCurrentIndex(4);
        click(dialog, Id::IDOK);
    }
    const timeval timeout = window.links().settings().netTimeout;
    EXPECT_EQ(timeout.tv_sec, 5);
    EXPECT_EQ(timeout.tv_usec, 0);
}

}  // namespace
