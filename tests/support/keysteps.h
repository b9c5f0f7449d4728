#pragma once

// Keys as the user's keys go: to the focused control.
#include <QApplication>
#include <QTest>
#include <QWidget>

inline QWidget *focused()
{
    return QApplication::focusWidget();
}

// Types text key by key, Turkish letters included (QTest::keyClicks takes Latin-1 only), into the
// focused control, or into `unfocused` while no control has the focus; after the first key the
// control that took the focus takes the rest, as a grid's cell editor does.
inline void type(QWidget *unfocused, const QString &text)
{
    for (QChar c : text) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : unfocused;
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void type(const QString &text)
{
    type(nullptr, text);
}
