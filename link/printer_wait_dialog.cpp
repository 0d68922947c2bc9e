#include "link/printer_wait_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <atomic>
#include <thread>

#include "core/message.h"
#include "link/link_manager.h"
#include "ui/dialog_base.h"
#include "ui/ui_service.h"
#include "ui/xp_button.h"

namespace {

constexpr Message kWaitingForPrinter{"正在等待打印机...", "Waiting for the printer..."};
constexpr Message kStop{"停止", "Stop"};

// The user's input while an operation runs goes only to its waiting window: a click elsewhere
// could start a second operation or close the window under the first.
class InputHold final : public QObject {
public:
    explicit InputHold(QPointer<QWidget>* allowed) : m_allowed(allowed) {
        qApp->installEventFilter(this);
    }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
            case QEvent::Close:
                break;
            default:
                return false;
        }
        // The window system's input reaches a top-level window's QWindow first, then its
        // widgets.
        QWidget* allowed = *m_allowed;
        if (allowed) {
            if (auto* widget = qobject_cast<QWidget*>(watched);
                widget && (widget == allowed || allowed->isAncestorOf(widget))) {
                return false;
            }
            if (auto* window = qobject_cast<QWindow*>(watched);
                window && window == allowed->windowHandle()) {
                return false;
            }
        }
        if (event->type() == QEvent::Close) {
            event->ignore();
        }
        return true;
    }

private:
    QPointer<QWidget>* m_allowed;
};

class PrinterWaitDialog final : public DialogBase {
public:
    PrinterWaitDialog(bool chinese, std::function<void()> stop, QWidget* parent)
        : DialogBase(parent) {
        setWindowTitle(QString::fromLatin1(kProgramName));
        // A title without buttons: the operation ends the window, or Stop does.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setWindowModality(Qt::ApplicationModal);
        setMinimumWidth(260);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 16, 24, 12);
        layout->setSpacing(12);
        auto* label = new QLabel(Text(kWaitingForPrinter, chinese), this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        auto* button = new CXPButton(Text(kStop, chinese), this);
        button->setMinimumSize(88, 26);
        button->setObjectName(QStringLiteral("stop"));
        layout->addWidget(button, 0, Qt::AlignHCenter);
        connect(button, &QPushButton::clicked, this, [this, button, stop = std::move(stop)] {
            button->setEnabled(false);
            stop();
        });
    }

protected:
    // The window goes when the operation has ended, not before.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

void WaitForPrinter(QWidget* window, LinkManager& links, const std::function<void()>& operation) {
    std::atomic<bool> wanted{true};
    const std::function<bool()> stillWanted = [&wanted] { return wanted.load(); };
    QString status;
    QEventLoop loop;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        {
            const LinkManager::StopScope scope(stillWanted);
            operation();
        }
        status = links.ownStatus();
        done = true;
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });

    QPointer<QWidget> shown;
    {
        const InputHold hold(&shown);
        QTimer showTimer;
        showTimer.setSingleShot(true);
        QObject::connect(&showTimer, &QTimer::timeout, [&] {
            auto* dialog = new PrinterWaitDialog(
                links.chinese(),
                [&] {
                    wanted = false;
                    // Cuts the send in flight short; the later ones ask `wanted` first.
                    LinkManager::Hold held = links.hold();
                },
                window);
            dialog->setAttribute(Qt::WA_DeleteOnClose, false);
            shown = dialog;
            dialog->show();
        });
        showTimer.start(kPrinterWaitShownAfterMs);
        if (!done) {
            loop.exec();
        }
        delete shown.data();
    }
    worker.join();
    // The operation's status text, as if this thread had run it.
    links.adoptOwnStatus(status);
}
