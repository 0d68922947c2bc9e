// The main window's port area: port and model radios, the four port lists and the USB plug
// and unplug watch.

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>

#include "app/main_controls.h"
#include "app/main_window.h"
#include "app/port_controls.h"
#include "app/port_lists.h"
#include "app/usb_device_change.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "link/usb_hotplug.h"
#include "link/usb_messages.h"

void CQUENLORDlg::connectPortControls() {
    connect(m_portGroup, &QButtonGroup::idClicked, this, [this](int port) { onPortRadio(port); });
    connect(m_modelGroup, &QButtonGroup::idClicked, this, [this](int) { onModelRadio(); });

    connect(qobject_cast<QComboBox*>(control(IDC_LPT_LIST)), &QComboBox::activated, this,
            [this](int) {
                if (readFields()) {
                    OnLptListChanged(*m_links, m_state, m_strLptName);
                }
            });
    connect(qobject_cast<QComboBox*>(control(IDC_COM_LIST)), &QComboBox::activated, this,
            [this](int) {
                if (readFields()) {
                    OnComListChanged(*m_links, m_state, m_strComName);
                }
            });
    connect(qobject_cast<QComboBox*>(control(IDC_BAUD_LIST)), &QComboBox::activated, this,
            [this](int index) { OnBaudListChanged(*m_links, m_state, index); });
    connect(qobject_cast<QComboBox*>(control(IDC_FLOW_LIST)), &QComboBox::activated, this,
            [this](int index) { OnFlowListChanged(*m_links, index); });
}

void CQUENLORDlg::ApplyPortControls() {
    const PortControlRule rule = PortControlsFor(m_nPort);
    const auto apply = [this](const std::optional<bool>& enabled, std::initializer_list<int> ids) {
        if (!enabled) {
            return;
        }
        for (int id : ids) {
            control(id)->setEnabled(*enabled);
        }
    };
    apply(rule.lptList, {IDC_LPT_LIST});
    apply(rule.comList, {IDC_COM_LIST});
    apply(rule.baudList, {IDC_BAUD_LIST});
    apply(rule.flowList, {IDC_FLOW_LIST});
    apply(rule.netButtons, {IDC_REFRESH, IDC_CONNECT_TEST, IDC_SET_IP, IDC_SET_ID, IDC_PING});
}

// A port radio: take the port's name, close every link, select the port type and say which
// one in the status line (the status text itself is left alone).
void CQUENLORDlg::onPortRadio(int port) {
    if (!readFields()) {
        return;
    }
    if (port == PORT_LPT) {
        m_state.strLptName.set(m_strLptName);
    } else if (port == PORT_COM) {
        m_state.strComName.set(m_strComName);
    }
    {
        // The port type changes while no send runs: a send started before the click used the
        // old link throughout, and the next one uses the new.
        LinkManager::Hold held = m_links->hold();
        m_links->CloseAllLinks();
        m_state.nPortType = m_nPort;
    }
    showStatusText(PortRadioStatus(port));
    ApplyPortControls();
}

void CQUENLORDlg::onModelRadio() {
    if (readFields()) {
        m_state.nPrinterModel = m_nModel;
    }
}

// Printers plugged in or out while the program runs are opened and closed at once.
void CQUENLORDlg::startUsbWatch() {
    m_hDevNotify = new UsbHotplug(this);
    ConnectUsbDeviceChange(*m_hDevNotify, *m_links);
    if (!m_hDevNotify->start()) {
        delete m_hDevNotify;
        m_hDevNotify = nullptr;
        messageBox(Text(usb_messages::kRegisterFailed, m_state.chinese()));
    }
}

void CQUENLORDlg::stopUsbWatch() {
    delete m_hDevNotify;
    m_hDevNotify = nullptr;
}
