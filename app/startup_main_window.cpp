// The main window's start-up and the end of the program.

#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>

#include "app/language_texts.h"
#include "app/main_controls.h"
#include "app/main_window.h"
#include "app/port_controls.h"
#include "app/port_lists.h"
#include "app/sending_main_window.h"
#include "core/main_window_settings.h"
#include "core/message.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "link/link_manager.h"
#include "link/net_socket.h"
#include "link/port_names.h"
#include "netadmin/local_host_address.h"
#include "netadmin/netadmin_window.h"
#include "ui/field_exchange.h"
#include "ui/ui_service.h"

namespace {

constexpr quint32 kStartNewIp = 0xC0A80164;  // 192.168.1.100

}  // namespace

// After the controls exist: the window menu, the flow-control start value, the serial list and
// the window's own start-up.
void CQUENLORDlg::initDialog() {
    // The window menu opens from the caption's icon (caption_main_window.cpp).
    auto* flow = qobject_cast<QComboBox*>(control(IDC_FLOW_LIST));
    flow->setCurrentIndex(kStartFlowIndex);
    OnFlowListChanged(*m_links, kStartFlowIndex);

    auto* com = qobject_cast<QComboBox*>(control(IDC_COM_LIST));
    com->clear();
    com->addItems(SerialPortListItems());

    InitMainWindow();
}

void CQUENLORDlg::InitMainWindow() {
    g_strAppDir.set(m_appDir);

    m_dwLocalIp = LocalHostAddress();
    m_dwNewIp = kStartNewIp;
    showFields();

    loadSettingsIntoFields();
    showFields();
    readFields();

    m_state.nPrinterModel = m_nModel;
    m_state.nPortType = m_nPort;
    m_state.strComName.set(m_strComName);
    m_state.strLptName.set(m_strLptName);
    m_state.addrPrinter.update([this](sockaddr_in& a) { SetHostAddress(a, m_dwPrinterIp); });
    m_state.addrMonitor.update([this](sockaddr_in& a) { SetHostAddress(a, m_dwPrinterIp); });

    // A rate that is not in the list leaves it without selection; m_state.nBaudRate keeps the rate.
    auto* baud = qobject_cast<QComboBox*>(control(IDC_BAUD_LIST));
    const QSignalBlocker quiet(baud);
    baud->setCurrentIndex(
        FindItemWithPrefix(BaudListItems(), QString::number(m_state.nBaudRate.load())));

    ApplyPortControls();
    ApplyLanguage(m_state.bChinese);

    startUsbWatch();
    {
        LinkManager::Hold held = m_links->hold();
        held.usb().open(m_links->settings());
    }

    createAccelerators();

    m_state.SetStatus(Text(kStatusGreeting, m_state.chinese()));
    m_strContent = Text(kGreeting, m_state.chinese());
    showFields();
    showStatusText(m_state.strStatus.get());

    setFooterFonts();
}

void CQUENLORDlg::loadSettingsIntoFields() {
    const IniSnapshot file(SettingsFile());
    const MainWindowSettings settings = ReadMainWindowSettings(file);
    m_dwPrinterIp = settings.printerIp;
    m_strComName = settings.comName;
    m_strLptName = settings.lptName;
    m_nPort = settings.portSelect;
    m_nModel = settings.printerSelect;
    m_state.nBaudRate = settings.baudRate;
    m_state.bChinese = settings.language;
    if (file.state() == IniFile::State::TooLarge) {
        messageBox(SettingsFileTooLargeText(SettingsFilePath(), m_state.chinese()));
    }
}

// Title line, website line and the two footer notices: Arial, dark blue (the website blue,
// italic and underlined).
void CQUENLORDlg::setFooterFonts() {
    struct FooterFont {
        int id;
        int pixels;
        bool link;
    };
    const FooterFont fonts[] = {{IDC_TITLE_LINE, 30, false},
                                {IDC_WEBSITE, 18, true},
                                {IDC_FOOTER_LEFT, 18, false},
                                {IDC_FOOTER_RIGHT, 18, false}};
    for (const FooterFont& f : fonts) {
        QWidget* label = control(f.id);
        QFont font = WindowsFont(QStringLiteral("Arial"), kMainFontPointSize);
        font.setPixelSize(f.pixels);
        font.setItalic(f.link);
        font.setUnderline(f.link);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, f.link ? QColor(0, 0x55, 0xE7) : QColor(0, 0, 0x84));
        label->setPalette(palette);
    }
    control(IDC_WEBSITE)->setCursor(Qt::PointingHandCursor);
    control(IDC_WEBSITE)->installEventFilter(this);
}

// The closing steps, in order. The window's destructor runs them at the latest.
void CQUENLORDlg::EndProgram() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    // Whatever a link is doing is cut short, so the workers end at once and are joined.
    m_links->shutDown();
    m_sending->shutdown();
    EndNetMonitor(*m_netMonitor);
    stopUsbWatch();
    NetCleanup();
    SaveMainWindowSettings(settingsToSave());
}

// The seven stored values. Only the fields the file keeps are read: they come before the two
// validated numbers, so no validation message can appear while the window closes.
MainWindowSettings CQUENLORDlg::settingsToSave() {
    FieldExchange dx(this, FieldExchange::Direction::Read);
    dx.radio({1000, 1001, 1002, 1003}, m_nPort);
    dx.radio({1004, 1005, 1006}, m_nModel);
    dx.comboText(IDC_LPT_LIST, m_strLptName);
    dx.comboText(IDC_COM_LIST, m_strComName);
    MainWindowSettings settings;
    settings.printerIp = HostAddress(m_state.addrPrinter.get());
    settings.comName = m_strComName;
    settings.lptName = m_strLptName;
    settings.portSelect = m_nPort;
    settings.printerSelect = m_nModel;
    settings.baudRate = m_state.nBaudRate;
    settings.language = m_state.bChinese;
    return settings;
}

// Enter does nothing; Escape ends the program like Exit and the close button.
void CQUENLORDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            return;
        case Qt::Key_Escape:
            event->accept();
            reject();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}
