#include "app/sending_main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QMetaObject>
#include <QTimer>

#include "app/language_texts.h"
#include "app/main_commands.h"
#include "app/main_controls.h"
#include "app/quick_actions.h"
#include "app/send_messages.h"
#include "app/send_text.h"
#include "core/program_state.h"
#include "link/com_set_dialog.h"
#include "link/link_manager.h"
#include "ui/drop_edit.h"
#include "ui/field_exchange.h"
#include "ui/ui_service.h"
#include "ui/up_down.h"

namespace {

// The buttons disabled while the window shows a job running (with the port options menu item).
constexpr int kBusyWhilePrinting[] = {IDC_CUT_PAPER, IDC_CASH_DRAWER, IDC_TRADITIONAL,
                                      IDC_AUTO_SEND, IDC_DRIVER_TEST, IDC_ADVANCED};

// A job that ends within this time leaves the window as it was: no Stop flashes for a cut.
constexpr int kShowBusyAfterMs = 300;

}  // namespace

CQUENLORDlg::Sending::Sending(CQUENLORDlg& window)
    : m_window(window),
      m_autoSend(window.links()),
      m_releaseTimer(window.links()),
      m_document(*this),
      m_jobs(window.links(), [this] {
          // On the job thread, after the job's own reports: the window takes its buttons back
          // unless a job came meanwhile.
          QMetaObject::invokeMethod(
              &m_window,
              [this] {
                  if (!m_jobs.busy()) {
                      m_jobsQueued = false;
                      showBusy(false);
                  }
              },
              Qt::QueuedConnection);
      }) {
    CQUENLORDlg& w = m_window;

    if (auto* box = qobject_cast<QCheckBox*>(w.control(IDC_AUTO_SEND))) {
        QObject::connect(box, &QCheckBox::clicked, &w, [this] { OnAutoSend(); });
    }
    if (auto* box = qobject_cast<QCheckBox*>(w.control(IDC_CUT_AUTO))) {
        QObject::connect(box, &QCheckBox::clicked, &w, [this] { OnCutPaperAuto(); });
    }
    if (auto* content = qobject_cast<CDropEdit*>(w.control(IDC_CONTENT))) {
        QObject::connect(content, &CDropEdit::fileDropped, &w,
                         [this](const QString& path) { m_document.openDropped(path); });
    }
    if (auto* spin = qobject_cast<UpDown*>(w.control(IDC_REPEAT_SPIN))) {
        QObject::connect(spin, &UpDown::deltaPos, &w,
                         [this](int, int delta) { OnRepeatDelta(delta); });
    }
}

CQUENLORDlg::Sending::~Sending() {
    shutdown();
}

void CQUENLORDlg::Sending::shutdown() {
    m_jobs.shutdown();
    m_autoSend.shutdown();
}

void CQUENLORDlg::Sending::showContentError(ContentError error) {
    if (error != ContentError::None) {
        ShowMessage(&m_window, ContentErrorText(error, m_window.state().chinese()));
    }
}

// Send button and Print (Ctrl+P). While the window shows jobs running, it is their Stop; a
// Print clicked before that queues behind the job in flight.
void CQUENLORDlg::Sending::OnSend() {
    if (m_busyShown) {
        m_jobs.stop();
        return;
    }
    if (!m_window.readFields()) {
        return;
    }
    Bytes bytes;
    const ContentError error = PrepareSendText(m_window.links(), m_window.m_strContent,
                                               m_window.m_bHex != 0, &m_releaseTimer, bytes);
    if (error != ContentError::None) {
        showContentError(error);
        return;
    }
    if (m_window.m_nRepeat >= 1) {
        queuePrint(std::move(bytes), m_window.m_nRepeat);
    }
}

// A repeated Print shows its progress on the status line as each repetition starts; the link's
// status follows each send as with a single one.
void CQUENLORDlg::Sending::queuePrint(Bytes bytes, int repeat) {
    CQUENLORDlg* window = &m_window;
    LinkManager& links = m_window.links();
    const ProgramState& state = m_window.state();
    const auto progress = [window, &state](const SendProgress& p) {
        // A failed send's status is replaced at once by the next line: the count stays.
        const QString text = p.failed > 0
                                 ? Text(send_messages::kPrintingWithFailures, state.chinese())
                                       .arg(p.started)
                                       .arg(p.total)
                                       .arg(p.bytesDone)
                                       .arg(p.bytesTotal)
                                       .arg(p.failed)
                                 : Text(send_messages::kPrinting, state.chinese())
                                       .arg(p.started)
                                       .arg(p.total)
                                       .arg(p.bytesDone)
                                       .arg(p.bytesTotal);
        window->showStatusText(text);
    };
    queue(
        [window, &links, &state, bytes = std::move(bytes), repeat,
         progress](const WindowJobs::StillWanted& wanted) {
            const RepeatOutcome outcome =
                SendRepeatedly(links, bytes, repeat, wanted,
                               repeat > 1 ? progress : std::function<void(const SendProgress&)>());
            if (outcome.stopped) {
                window->showStatusText(Text(send_messages::kPrintStopped, state.chinese())
                                           .arg(outcome.sent)
                                           .arg(repeat)
                                           .arg(outcome.failed));
            }
        },
        repeat > 1);
}

void CQUENLORDlg::Sending::OnCutPaper() {
    LinkManager& links = m_window.links();
    queue([&links](const WindowJobs::StillWanted&) { CutPaper(links); }, false);
}

void CQUENLORDlg::Sending::OnCashDrawer() {
    LinkManager& links = m_window.links();
    queue(
        [&links](const WindowJobs::StillWanted&) {
            OpenCashDrawer(links);
            links.showStatus();
        },
        false);
}

// The sample of the selected model, then the cut; a missing file is reported and nothing sent.
void CQUENLORDlg::Sending::OnTraditionalSample() {
    if (!m_window.readFields()) {
        return;
    }
    QString fileError;
    const auto sample =
        ReadTraditionalSample(m_window.m_appDir, m_window.state().nPrinterModel, &fileError);
    if (!sample) {
        m_window.messageBox(fileError);
        return;
    }
    LinkManager& links = m_window.links();
    queue([&links,
           sample = *sample](const WindowJobs::StillWanted&) { SendSampleAndCut(links, sample); },
          false);
}

void CQUENLORDlg::Sending::queue(WindowJobs::Job job, bool showBusyAtOnce) {
    if (!m_jobs.add(std::move(job))) {
        return;  // the window is closing
    }
    m_jobsQueued = true;
    if (showBusyAtOnce) {
        showBusy(true);
    } else if (!m_busyShown) {
        QTimer::singleShot(kShowBusyAfterMs, &m_window, [this] {
            if (m_jobs.busy()) {
                showBusy(true);
            }
        });
    }
}

bool CQUENLORDlg::Sending::refuseWhileBusy() {
    if (!busy()) {
        return false;
    }
    showBusy(true);
    return true;
}

// The Print button is the jobs' Stop; the other buttons that send would only queue behind a
// job that takes its time, and Driver Print and the port options would cut it short by letting
// go of the links.
void CQUENLORDlg::Sending::showBusy(bool busy) {
    m_busyShown = busy;
    if (auto* print = qobject_cast<QAbstractButton*>(m_window.control(IDC_SEND))) {
        const QString text = busy ? Text(send_messages::kStopPrinting, m_window.state().chinese())
                                  : LanguageTextFor(IDC_SEND, m_window.state().chinese());
        if (!text.isNull()) {
            print->setText(text);
        }
    }
    for (const int id : kBusyWhilePrinting) {
        m_window.control(id)->setEnabled(!busy);
    }
    // A running auto-send can always be stopped.
    if (auto* box = qobject_cast<QCheckBox*>(m_window.control(IDC_AUTO_SEND));
        box && box->isChecked()) {
        box->setEnabled(true);
    }
    for (const bool chinese : {true, false}) {
        if (QAction* options = m_window.menuAction(ID_COM_SETTING, chinese)) {
            options->setEnabled(!busy);
        }
    }
}

// The AutoSend box: the Send button is disabled while it is ticked, also when the start fails.
void CQUENLORDlg::Sending::OnAutoSend() {
    if (!m_window.readFields()) {
        // A bad period: nothing starts, and the box must not claim otherwise. Unticking still
        // stops a run in progress.
        if (auto* box = qobject_cast<QCheckBox*>(m_window.control(IDC_AUTO_SEND))) {
            box->setChecked(false);
        }
        m_window.m_bAutoSend = 0;
        m_window.control(IDC_SEND)->setEnabled(true);
        m_autoSend.setAutoSend(false, QString(), false, 0);
        return;
    }
    const bool ticked = m_window.m_bAutoSend != 0;
    m_window.control(IDC_SEND)->setEnabled(!ticked);
    showContentError(m_autoSend.setAutoSend(ticked, m_window.m_strContent, m_window.m_bHex != 0,
                                            m_window.m_nPeriod));
}

void CQUENLORDlg::Sending::OnCutPaperAuto() {
    const auto* box = qobject_cast<QCheckBox*>(m_window.control(IDC_CUT_AUTO));
    m_autoSend.setCutPaperAuto(box && box->isChecked());
}

// The up arrow reports a negative change and raises the count; the down arrow lowers it, never
// below 1.
void CQUENLORDlg::Sending::OnRepeatDelta(int delta) {
    if (!m_window.readFields()) {
        return;
    }
    if (delta > 0) {
        m_window.m_nRepeat = qMax(1, m_window.m_nRepeat - 1);
    } else if (delta < 0) {
        m_window.m_nRepeat = m_window.m_nRepeat + 1;
    }
    m_window.showFields();
}

void CQUENLORDlg::Sending::OnComSetting() {
    CComSetDialog::Open(&m_window, m_window.links(), m_window.state(), m_window.m_dwPrinterIp);
}

QString CQUENLORDlg::Sending::documentText() {
    // The content comes before the validated numbers, so it is taken even when one of them
    // shows its message.
    m_window.readFields();
    return m_window.m_strContent;
}

// Only the content box is shown again: values typed into other controls and not yet read stay.
void CQUENLORDlg::Sending::setDocumentText(const QString& text) {
    m_window.m_strContent = text;
    FieldExchange show(&m_window, FieldExchange::Direction::Show);
    show.text(IDC_CONTENT, m_window.m_strContent);
}

void CQUENLORDlg::Sending::setMenuItemText(int command, const QString& text) {
    if (QAction* action = m_window.menuAction(command, m_window.state().chinese())) {
        action->setText(text);
    }
}

QString CQUENLORDlg::Sending::chooseOpenPath(const DocumentFileDialog& dialog) {
    return ChooseOpenFile(&m_window,
                          {dialog.title, dialog.filter, QString(), dialog.defaultSuffix});
}

QString CQUENLORDlg::Sending::chooseSavePath(const DocumentFileDialog& dialog) {
    return ChooseSaveFile(&m_window,
                          {dialog.title, dialog.filter, QString(), dialog.defaultSuffix});
}

void CQUENLORDlg::Sending::showFileError(const QString& message) {
    ShowMessage(&m_window, message);
}

bool CQUENLORDlg::printerJobsBusy() const {
    return m_sending->busy();
}

bool CQUENLORDlg::printButtonIsStop() const {
    return m_sending->busyShown();
}
