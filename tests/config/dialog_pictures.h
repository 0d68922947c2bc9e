#pragma once

// Pictures of a dialog for a look by eye (build/screenshots), and the check a look would make:
// every visible control's text fits its control.

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

// The texts of the visible controls that do not fit, as "text (needs / has)".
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
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = text;
                const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
                room = w->style()
                           ->subElementRect(
                               radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                               &option, button)
                           .width();
            } else {
                room -= 6;  // the button's edges
            }
        }
        const int needs = metrics.horizontalAdvance(text);
        if (!text.isEmpty() && needs > room) {
            clipped << QStringLiteral("%1 (%2/%3)").arg(text).arg(needs).arg(room);
        }
    }
    return clipped;
}

// Saves the dialog as build/screenshots/<name>.png.
inline bool SaveDialogPicture(QWidget* dialog, const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(folder);
    return dialog->grab().save(folder + "/" + name + ".png");
}
