// The reference for tarnwick's start-up: the least a Qt Widgets program does to put a window
// on the screen. It shows one empty QWidget and, like tarnwick with
// TARNWICK_EXIT_AT_FIRST_PAINT set, prints "first-paint NS" and ends at its first painted frame.
// With --text the window is a label of Chinese and Latin text instead, which also loads the
// font database and a Chinese font, as every window with text does.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <memory>

#include "app/main/first_paint_exit.h"

int main(int argc, char** argv) {
    qputenv(kExitAtFirstPaintVariable, "1");
    QApplication app(argc, argv);
    const bool text = QCoreApplication::arguments().contains(QStringLiteral("--text"));
    const std::unique_ptr<QWidget> window =
        text ? std::make_unique<QLabel>(QString::fromUtf8("打印机测试 Printer test"))
             : std::make_unique<QWidget>();
    window->resize(640, 480);
    ExitAtFirstPaintIfAsked(*window);
    window->show();
    return app.exec();
}
