#pragma once

// The main window: port and model choice, the printer's addresses, the test content, the
// one-click buttons, the menus and the status line, under the program's own painted caption.
// One class, split over several files by responsibility:
//   main_window.cpp           construction, controls, field exchange, the status line
//   startup_main_window.cpp   start-up steps and the end of the program
//   command_table.cpp         what every button, menu item and accelerator does
//   menus_main_window.cpp     menu bars, accelerators, window menu, About box
//   ports_main_window.cpp     port and model radios, the port lists, USB plug and unplug
//   language_main_window.cpp  the interface language
//   sending_main_window.cpp   the content area and the printer jobs: Print, the one-click
//                             buttons, auto-send, documents, port options

#include <QHash>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "config/black_mark_commands.h"
#include "core/program_state.h"
#include "core/status_sink.h"
#include "ui/dialog_base.h"
#include "ui/windows_font.h"

class AutoSend;
class TextDocument;
class LinkManager;
class NetAdminWindow;
class NetMonitor;
class QButtonGroup;
class QMenu;
class QMenuBar;
class UsbHotplug;
class WindowChrome;
struct ControlSpec;
struct MainWindowSettings;

class CQUENLORDlg : public DialogBase, public StatusSink {
    Q_OBJECT

public:
    // Builds the window and runs its start-up; `appDir` is the folder of the executable, where
    // Printer.ini lives.
    explicit CQUENLORDlg(const QString& appDir, QWidget* parent = nullptr);
    ~CQUENLORDlg() override;

    // Enables and disables the port lists and network buttons for m_nPort.
    void ApplyPortControls();
    // Installs the menu bar and control texts of the language and puts its greeting into the
    // content field.
    void ApplyLanguage(int chinese);

    // Runs a menu, accelerator or button command.
    void runCommand(int command);
    // Lets a feature take over a command (its button or menu item); replaces any handler.
    void setCommandHandler(int command, std::function<void()> handler);

    // The menu item of a command in the Chinese or English menu bar, or nullptr.
    QAction* menuAction(int command, bool chinese) const;
    QMenuBar* menuBar() const { return m_menuBar; }
    WindowChrome* chrome() const { return m_chrome; }

    // The closing steps: links, monitor socket, plug and unplug watch, settings. Runs once,
    // from the destructor at the latest.
    void EndProgram();

    // What the window works with: port, model, language, status, port options. Its dialogs and
    // workers are handed it (or a LinkSettings taken from it); a second window has its own.
    ProgramState& state() { return m_state; }
    const ProgramState& state() const { return m_state; }

    // The window's link manager: every printer action of the window and its dialogs goes
    // through it.
    LinkManager& links() { return *m_links; }
    // The network status monitor; its texts come to this window's status line.
    NetMonitor& netMonitor() { return *m_netMonitor; }
    // The content area's auto-send, and its document (the File menu's).
    AutoSend& autoSend();
    TextDocument& document();
    // A printer job of the window (Print, Cut Paper, the drawer, the sample) is queued or
    // running, or the window still shows one as running.
    bool printerJobsBusy() const;
    // The Print button is the Stop of the running jobs.
    bool printButtonIsStop() const;

    // The printer-address field (control 1011) as last edited, first octet most significant;
    // 0 when blank. The field writes it into the state's addrPrinter entry on every edit, so a
    // worker reads it there and never waits for the window.
    quint32 printerAddressField() const;

    // StatusSink: the status line, and the busy cursor until the pointer next moves.
    void showStatusText(const QString& text) override;
    void showBusyCursor() override;

    // Fields (exchanged with the controls by readFields / showFields).
    int m_nPort = 3;
    int m_nModel = 2;
    QString m_strContent;  // line breaks as CR LF
    int m_bHex = 0;
    QString m_strLptName = QStringLiteral("LPT1");
    QString m_strComName = QStringLiteral("COM1");
    quint32 m_dwLocalIp = 0;
    quint32 m_dwPrinterIp = 0;
    quint32 m_dwNewIp = 0;
    quint32 m_dwNewId = 0;
    int m_nRepeat = 1;
    int m_bAutoSend = 0;
    int m_nPeriod = 500;

protected:
    void exchangeFields(FieldExchange& dx) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // main_window.cpp
    void createControls();
    QWidget* createControl(const ControlSpec& spec);
    void createChrome();
    void fitMenuBar();

    // startup_main_window.cpp
    void initDialog();
    void InitMainWindow();
    void loadSettingsIntoFields();
    void setFooterFonts();
    MainWindowSettings settingsToSave();

    // menus_main_window.cpp
    void createMenus();
    void createAccelerators();
    void installMenuBar(bool chinese);
    void showWindowMenu(const QPoint& globalPos);
    void showAboutBox();

    // command_table.cpp
    void registerCommands();

    // ports_main_window.cpp
    void connectPortControls();
    void onPortRadio(int port);
    void onModelRadio();
    void startUsbWatch();
    void stopUsbWatch();

    // language_main_window.cpp
    void onLanguageButton();
    void onLanguageMenu(int chinese);

    QString m_appDir;
    WindowChrome* m_chrome = nullptr;
    bool m_placed = false;  // placed on the screen at its first showing
    class QStyle* m_classicStyle = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QButtonGroup* m_portGroup = nullptr;
    QButtonGroup* m_modelGroup = nullptr;
    QList<QMenu*> m_menuChinese;
    QList<QMenu*> m_menuEnglish;
    QHash<int, std::function<void()>> m_handlers;
    UsbHotplug* m_hDevNotify = nullptr;
    bool m_ended = false;
    bool m_busyCursor = false;

    // Made before and destroyed after everything that sends.
    ProgramState m_state;
    // What the next black-mark print start adds, as the last cut-offset or maximum-width
    // command left it; kept for the window's life.
    BlmOffset m_blmOffset;
    std::unique_ptr<LinkManager> m_links;
    std::unique_ptr<NetMonitor> m_netMonitor;

    // sending_main_window.h
    class Sending;
    std::unique_ptr<Sending> m_sending;
    std::unique_ptr<NetAdminWindow> m_netAdmin;  // the network group's view of the window
};
