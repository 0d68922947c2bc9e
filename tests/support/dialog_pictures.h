#pragma once

// For screenshot tests of dialogs: the texts that do not fit their controls (what a look at the
// picture would catch), and the folder the pictures go to (build/screenshots).

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

// Width the style leaves for the text of a check box or radio button beside its indicator.
inline int ButtonTextRoom(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    return button->style()
        ->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                         &option, button)
        .width();
}

// The visible labels, group boxes and buttons whose text does not fit, as "id: text" (or
// "label: text" for a control without an identifier).
inline QStringList ClippedTexts(const QWidget* window) {
    QStringList clipped;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible()) {
            continue;
        }
        const QFontMetrics metrics(w->font());
        QString text;
        int room = w->width();
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            text = label->text();
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            text = group->title();
            room -= 2 * metrics.averageCharWidth();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            text = button->text();
            if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
                room = ButtonTextRoom(button);
            } else {
                room -= 4;  // the button's edges
            }
        }
        const QString name = w->objectName().isEmpty() ? QStringLiteral("label") : w->objectName();
        if (!text.isEmpty() && metrics.horizontalAdvance(text) > room) {
            clipped.append(QStringLiteral("%1: %2").arg(name, text));
        }
        if (!text.isEmpty() && metrics.height() > w->height() + 2) {
            clipped.append(QStringLiteral("%1 (height): %2").arg(name, text));
        }
    }
    return clipped;
}

inline QString ScreenshotDir() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// Saves the dialog as build/screenshots/<name>.png.
inline bool SaveDialogPicture(QWidget* dialog, const QString& name) {
    return dialog->grab().save(ScreenshotDir() + QStringLiteral("/") + name +
                               QStringLiteral(".png"));
}
