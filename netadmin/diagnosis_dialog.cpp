#include "netadmin/diagnosis_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "netadmin/diagnosis_texts.h"

using namespace diagnosis_texts;

DiagnosisDialog::DiagnosisDialog(LinkManager& links, bool chinese, QWidget* parent)
    : QDialog(parent), m_links(links), m_chinese(chinese) {
    setWindowTitle(Text(kTitle, chinese));
    auto* layout = new QVBoxLayout(this);
    m_verdict = new QLabel(Text(kChecking, chinese), this);
    m_list = new QListWidget(this);
    m_list->setWordWrap(true);
    m_list->setMinimumSize(620, 320);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* again = buttons->addButton(Text(kAgain, chinese), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(Text(kClose, chinese), QDialogButtonBox::RejectRole);
    connect(again, &QPushButton::clicked, this, [this] { start(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(m_verdict);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    start();
}

DiagnosisDialog::~DiagnosisDialog() {
    stop();
}

void DiagnosisDialog::stop() {
    if (m_worker.joinable()) {
        m_stop.raise();
        m_worker.join();
    }
    m_stop.clear();
}

void DiagnosisDialog::start() {
    stop();
    m_list->clear();
    m_verdict->setText(Text(kChecking, m_chinese));
    m_done = false;
    QPointer<DiagnosisDialog> self(this);
    m_worker = std::thread([this, self] {
        Diagnosis diagnosis = DiagnoseConnection(m_links, &m_stop);
        m_done = true;
        // The dialog waits for this thread before it goes, so `this` is alive here.
        QMetaObject::invokeMethod(
            this,
            [self, diagnosis = std::move(diagnosis)] {
                if (self) {
                    self->showReport(diagnosis);
                }
            },
            Qt::QueuedConnection);
    });
}

void DiagnosisDialog::showReport(const Diagnosis& diagnosis) {
    m_list->clear();
    for (const DiagnosisLine& line : diagnosis.lines) {
        auto* item = new QListWidgetItem(DiagnosisText(line, m_chinese), m_list);
        if (line.fault) {
            item->setForeground(Qt::darkRed);
        }
    }
    m_verdict->setText(Text(diagnosis.reachable ? kReachable : kNotReachable, m_chinese));
}

void DiagnosisDialog::Open(QWidget* parent, LinkManager& links, bool chinese) {
    DiagnosisDialog dialog(links, chinese, parent);
    dialog.exec();
}
