// The main window's command table: every button, menu item and accelerator of the window, and
// what it runs. Menus and accelerators give command numbers (main_commands.h), buttons their
// control numbers (main_controls.h); both end in runCommand.

#include "app/command_table.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/language_texts.h"
#include "app/main_commands.h"
#include "app/main_controls.h"
#include "app/main_window.h"
#include "app/sending_main_window.h"
#include "config/black_mark_dialog.h"
#include "core/program_state.h"
#include "drivertest/driver_test_dialog.h"
#include "graphics/barcode_dialog.h"
#include "graphics/logo_dialog.h"
#include "link/link_manager.h"
#include "link/printer_wait_dialog.h"
#include "netadmin/diagnosis_dialog.h"
#include "netadmin/net_admin_messages.h"
#include "netadmin/net_setting_dialog.h"
#include "netadmin/netadmin_window.h"
#include "ui/field_exchange.h"

namespace {

// What the network group gets of the window: its address fields, status line and links.
class WindowNetAdmin final : public NetAdminWindow {
public:
    explicit WindowNetAdmin(CQUENLORDlg& window) : m_window(window) {}

    bool readFields() override { return m_window.readFields(); }
    void showFields() override { m_window.showFields(); }
    quint32& localIp() override { return m_window.m_dwLocalIp; }
    quint32& printerIp() override { return m_window.m_dwPrinterIp; }
    quint32& newIp() override { return m_window.m_dwNewIp; }
    quint32& newId() override { return m_window.m_dwNewId; }
    quint32 printerAddressField() const override { return m_window.printerAddressField(); }
    LinkManager& links() override { return m_window.links(); }
    ProgramState& state() override { return m_window.state(); }
    NetMonitor& netMonitor() override { return m_window.netMonitor(); }
    StatusSink& statusLine() override { return m_window; }
    void waitForPrinter(const std::function<void()>& operation) override {
        WaitForPrinter(&m_window, m_window.links(), operation);
    }
    void messageBox(const QString& text) override { m_window.messageBox(text); }

    // Set IP and Set ID cannot be started again meanwhile; the window stays usable.
    void showAssigning(bool busy) override {
        for (const int id : {IDC_SET_IP, IDC_SET_ID}) {
            m_window.control(id)->setEnabled(!busy);
        }
        if (busy) {
            m_window.setCursor(Qt::BusyCursor);
            m_window.showStatusText(
                Text(net_admin_messages::kAssigning, m_window.state().chinese()));
        } else {
            m_window.unsetCursor();
            m_window.ApplyPortControls();
        }
    }
    void showPrinterAddress(quint32 address) override {
        m_window.m_dwPrinterIp = address;
        FieldExchange show(&m_window, FieldExchange::Direction::Show);
        show.address(IDC_PRINTER_IP, m_window.m_dwPrinterIp);
    }

private:
    CQUENLORDlg& m_window;
};

}  // namespace

void CQUENLORDlg::registerCommands() {
    // The window's own.
    setCommandHandler(ID_APP_EXIT, [this] { reject(); });
    setCommandHandler(ID_APP_ABOUT, [this] { showAboutBox(); });
    setCommandHandler(ID_LANG_ENGLISH, [this] { onLanguageMenu(0); });
    setCommandHandler(ID_LANG_CHINESE, [this] { onLanguageMenu(1); });
    setCommandHandler(IDC_LANGUAGE, [this] { onLanguageButton(); });
    setCommandHandler(IDC_WEBSITE,
                      [] { QDesktopServices::openUrl(QUrl(QStringLiteral(TARNWICK_WEBSITE))); });

    // Quick actions, sent beside the window like Print.
    Sending& sending = *m_sending;
    setCommandHandler(IDC_CUT_PAPER, [&sending] { sending.OnCutPaper(); });
    setCommandHandler(IDC_CASH_DRAWER, [&sending] { sending.OnCashDrawer(); });
    setCommandHandler(IDC_TRADITIONAL, [&sending] { sending.OnTraditionalSample(); });

    // The content area and the File menu.
    setCommandHandler(IDC_SEND, [&sending] { sending.OnSend(); });
    setCommandHandler(ID_FILE_PRINT, [&sending] { sending.OnSend(); });
    setCommandHandler(IDC_CLEAR, [&sending] { sending.document().newDocument(); });
    setCommandHandler(ID_FILE_NEW, [&sending] { sending.document().newDocument(); });
    setCommandHandler(ID_FILE_OPEN, [&sending] { sending.document().open(); });
    setCommandHandler(ID_FILE_SAVE, [&sending] { sending.document().save(); });
    setCommandHandler(ID_FILE_SAVE_AS, [&sending] { sending.document().saveAs(); });
    setCommandHandler(ID_FILE_CLOSE, [&sending] { sending.document().close(); });
    setCommandHandler(ID_COM_SETTING, [&sending] {
        if (!sending.refuseWhileBusy()) {
            sending.OnComSetting();
        }
    });

    // The network group.
    m_netAdmin = std::make_unique<WindowNetAdmin>(*this);
    NetAdminWindow& net = *m_netAdmin;
    setCommandHandler(IDC_REFRESH, [&net] { OnRefreshLocalIp(net); });
    setCommandHandler(IDC_CONNECT_TEST, [&net] { OnConnectTest(net); });
    setCommandHandler(IDC_SET_IP, [&net] { OnSetIp(net); });
    setCommandHandler(IDC_SET_ID, [&net] { OnSetId(net); });
    setCommandHandler(IDC_PING, [&net] { OnPing(net); });
    setCommandHandler(IDC_NET_MONITOR, [&net] { OnNetMonitor(net); });

    // The features' dialogs, over the window's links.
    setCommandHandler(ID_BLACK_MARK, [this] {
        CBlackMark::Open(this, links(), m_state.nPrinterModel, m_blmOffset);
    });
    setCommandHandler(ID_NET_SETTING_ZH, [this] { CNetSetting::Open(this, links()); });
    setCommandHandler(ID_NET_SETTING_EN, [this] { CNetSetting::Open(this, links()); });
    setCommandHandler(ID_DIAGNOSE,
                      [this] { DiagnosisDialog::Open(this, links(), m_state.chinese()); });
    setCommandHandler(ID_LOGO_DOWN, [this] { CLogoDialog::Open(this, links()); });
    // Driver Print lets go of every link to the printer, which is about to be reached through
    // the system's print service.
    setCommandHandler(IDC_DRIVER_TEST, [this, &sending] {
        if (sending.refuseWhileBusy()) {
            return;
        }
        links().CloseAllLinks();
        CDriverTest dialog(m_state.chinese(), this);
        dialog.exec();
    });
    // The advanced dialog opens the same dialogs as the menus, and the logo and QR dialogs.
    InstallAdvancedCommands(
        *this, {{CCAdvencedDialog::IDC_NET_SETTING,
                 [this](QWidget* parent) { CNetSetting::Open(parent, links()); }},
                {CCAdvencedDialog::IDC_BLACK_MARK,
                 [this](QWidget* parent) {
                     CBlackMark::Open(parent, links(), m_state.nPrinterModel, m_blmOffset);
                 }},
                {CCAdvencedDialog::IDC_NV_DOWNLOAD,
                 [this](QWidget* parent) { CLogoDialog::Open(parent, links()); }},
                {CCAdvencedDialog::IDC_QR_TEST,
                 [this](QWidget* parent) { CBarCodeDialog::Open(parent, links()); }}});
}

void InstallAdvancedCommands(CQUENLORDlg& window, AdvancedOpeners openers) {
    window.setCommandHandler(IDC_ADVANCED, [&window, openers] {
        if (window.printerJobsBusy()) {
            return;  // its dialogs send on their own; the window shows the job that runs
        }
        CCAdvencedDialog dialog(window.links(), &window);
        for (auto opener = openers.cbegin(); opener != openers.cend(); ++opener) {
            dialog.setOpener(opener.key(), opener.value());
        }
        dialog.exec();
    });
}
