#include "app/main/first_paint_exit.h"

#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

namespace {

// Ends the application once the frame whose first paint event it saw has been painted whole:
// the quit is queued behind the rest of that paint.
class FirstPaintExit : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    timespec now{};
                    ::clock_gettime(CLOCK_MONOTONIC, &now);
                    std::printf("first-paint %lld\n",
                                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

}  // namespace

void ExitAtFirstPaintIfAsked(QWidget& window) {
    if (qEnvironmentVariableIsEmpty(kExitAtFirstPaintVariable)) {
        return;
    }
    window.installEventFilter(new FirstPaintExit(&window));
}
