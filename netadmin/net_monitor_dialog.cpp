#include "netadmin/net_monitor_dialog.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>

#include "core/message.h"
#include "core/program_state.h"
#include "core/settings_location.h"
#include "netadmin/lamp_picture_path.h"
#include "netadmin/net_monitor_messages.h"
#include "netadmin/net_monitor_texts.h"
#include "ui/xp_button.h"

using namespace net_monitor_texts;

CNetMonitor::CNetMonitor(NetMonitor& monitor, ProgramState& state,
                         std::function<quint32()> printerAddressField, LinkManager* links,
                         QWidget* parent)
    : DialogBase(parent),
      m_monitor(monitor),
      m_state(state),
      m_printerAddressField(std::move(printerAddressField)),
      m_links(links) {
    setWindowTitle(QString::fromUtf8(kCaption));
    createControls();
    OnInitDialog();
}

CNetMonitor::~CNetMonitor() {
    // After this the monitor's thread hands nothing more to this window.
    m_monitor.removeLampSink(this);
    // A link is polled only while its window is open; the thread ends within one answer's wait.
    if (m_monitor.pollsLink()) {
        m_monitor.Stop();
    }
}

CNetMonitor* CNetMonitor::Open(NetMonitor& monitor, ProgramState& state,
                               std::function<quint32()> printerAddressField, LinkManager* links) {
    auto* window = new CNetMonitor(monitor, state, std::move(printerAddressField), links);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

// Two columns of five lamps, each with its label, framed; the three buttons below.
void CNetMonitor::createControls() {
    addControl<QGroupBox>(IDC_GROUP, 7, 5, 216, 92);
    for (int n = 0; n < kLampCount; ++n) {
        const int x = n < 5 ? 16 : 120;
        const int y = 18 + (n % 5) * 15;
        m_lamps[n] = addControl<QLabel>(IDC_FIRST_LAMP + n, x, y, 10, 10);
        m_lamps[n]->setScaledContents(true);
        addControl<QLabel>(IDC_FIRST_LABEL + n, x + 14, y + 1, 86, 9);
    }
    auto* start = addControl<CXPButton>(IDC_START, 14, 104, 60, 16);
    auto* stop = addControl<CXPButton>(IDC_STOP, 85, 104, 60, 16);
    auto* back = addControl<CXPButton>(IDC_RETURN, 156, 104, 60, 16);
    setDialogSize(230, 127);
    connect(start, &QPushButton::clicked, this, &CNetMonitor::OnStartMonitor);
    connect(stop, &QPushButton::clicked, this, &CNetMonitor::OnStopMonitor);
    connect(back, &QPushButton::clicked, this, &CNetMonitor::OnReturn);
}

void CNetMonitor::OnInitDialog() {
    const bool chinese = m_state.chinese();
    for (const ControlText& text : kControlTexts) {
        setControlText(text.id, QString::fromUtf8(chinese ? text.zh : text.en));
    }
    LoadLampPictures();
    // What is known already: the running monitor's lamps, else the stored status over black.
    LampStates lamps = m_monitor.threadAlive() ? m_monitor.lamps() : AllLamps(Lamp::Black);
    if (!m_monitor.threadAlive()) {
        ShowStatusBits(m_monitor.printerStatus(), lamps);
    }
    drawLamps(lamps);
    m_monitor.setLampSink(this);  // the window opened last shows the lamps
}

void CNetMonitor::LoadLampPictures() {
    const char* const names[] = {"Red.bmp", "Green.bmp", "Black.bmp"};
    for (int i = 0; i < 3; ++i) {
        const QString path = LampPicturePath(
            QString::fromLatin1(names[i]), ProgramDataDir(QCoreApplication::applicationDirPath()));
        m_pictures[i] = path.isEmpty() ? QPixmap() : QPixmap(path);
    }
}

void CNetMonitor::showLamps(const LampStates& lamps) {
    QMetaObject::invokeMethod(
        this, [this, lamps] { drawLamps(lamps); }, Qt::QueuedConnection);
}

void CNetMonitor::drawLamps(const LampStates& lamps) {
    for (int n = 0; n < kLampCount; ++n) {
        const QPixmap& picture = m_pictures[static_cast<int>(lamps[n])];
        if (!picture.isNull()) {  // a missing picture is not drawn
            m_lamps[n]->setPixmap(picture);
        }
    }
    m_shown = lamps;
}

void CNetMonitor::OnStartMonitor() {
    if (m_links != nullptr && m_links->settings().portType != PORT_NET) {
        m_monitor.StartLinkPoll(*m_links);
        return;
    }
    if (m_state.bMonitorIpDefault) {
        m_state.addrMonitor.update(
            [&](sockaddr_in& a) { SetHostAddress(a, m_printerAddressField()); });
        m_state.SetStatus(Text(net_monitor_messages::kOpened, m_state.chinese()));
    }
    m_state.addrMonitor.update([](sockaddr_in& a) {
        a.sin_family = AF_INET;
        a.sin_port = htons(kConfigPort);
    });
    m_monitor.Start(HostAddress(m_state.addrMonitor.get()));
}

void CNetMonitor::OnStopMonitor() {
    m_monitor.Stop();
    drawLamps(AllLamps(Lamp::Black));
}

// The thread ends by itself within moments (its waits are cut short); the window goes now.
void CNetMonitor::OnReturn() {
    OnStopMonitor();
    m_monitor.removeLampSink(this);
    close();
}
