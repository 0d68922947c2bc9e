#pragma once

// For tests of buttons that run a dialog modally: the next modal dialog that opens is handed
// to a function while it runs, then closed, so the button's handler returns.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

inline void OnNextModal(std::function<void(QDialog*)> inspect) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        inspect(dialog);
        dialog->reject();
    });
    timer->start();
}
