#pragma once

// The network status monitor window ("Net Monitoring"): ten lamps with their labels and
// Start, Stop and Return. Modeless; it shows the lamps of the program's one monitor
// (netadmin/net_monitor.h), whose thread hands them over and this window paints them on its
// own thread. With the network port selected, closing the window leaves the monitor as Stop
// left it; with another port Start polls that link through the given link manager, and closing
// the window stops the polling. The window deletes itself.

#include <QPixmap>
#include <array>
#include <functional>

#include "netadmin/net_monitor.h"
#include "ui/dialog_base.h"

class QLabel;
struct ProgramState;

class CNetMonitor : public DialogBase, public LampSink {
    Q_OBJECT

public:
    enum ControlId : int {
        IDC_FIRST_LAMP = 1093,   // lamp n is 1093 + n
        IDC_FIRST_LABEL = 1120,  // its label 1120 + n
        IDC_GROUP = 1131,
        IDC_START = 1014,
        IDC_STOP = 1015,
        IDC_RETURN = 1016,
    };

    // state: the opener's language, monitor address and status text. printerAddressField gives
    // the main window's printer address, for a Start that follows it. links (may be null: the
    // network only) is the manager whose selected port Start polls when that is not the
    // network; it outlives the window's polling.
    CNetMonitor(NetMonitor& monitor, ProgramState& state,
                std::function<quint32()> printerAddressField, LinkManager* links = nullptr,
                QWidget* parent = nullptr);
    ~CNetMonitor() override;

    // Whether this window shows `monitor`.
    bool shows(const NetMonitor& monitor) const { return &m_monitor == &monitor; }

    // The main window's button: a new window, shown, deleting itself when closed.
    static CNetMonitor* Open(NetMonitor& monitor, ProgramState& state,
                             std::function<quint32()> printerAddressField,
                             LinkManager* links = nullptr);

    // LampSink: from the monitor's thread; painted on this window's thread.
    void showLamps(const LampStates& lamps) override;

    void OnStartMonitor();
    void OnStopMonitor();
    void OnReturn();

    // The lamps as painted.
    LampStates shownLamps() const { return m_shown; }

private:
    void createControls();
    void OnInitDialog();
    void LoadLampPictures();
    void drawLamps(const LampStates& lamps);

    NetMonitor& m_monitor;
    ProgramState& m_state;
    std::function<quint32()> m_printerAddressField;
    LinkManager* m_links;
    std::array<QPixmap, 3> m_pictures;  // red, green, black; null when the file is missing
    std::array<QLabel*, kLampCount> m_lamps{};
    LampStates m_shown = AllLamps(Lamp::Black);
};
