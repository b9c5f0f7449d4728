#include "widgets/enterastab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool takesTyping(const QWidget *widget)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return !edit->isReadOnly();
    if (const auto *box = qobject_cast<const QAbstractSpinBox *>(widget))
        return !box->isReadOnly();
    return true;
}

} // namespace

void focusNextTypeable(QWidget *control)
{
    QWidget *from = control;
    // Bounded: a form whose every field is read-only ends where it began.
    for (int step = 0; step < 64; ++step) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(from, &tab);
        QWidget *now = QApplication::focusWidget();
        if (!now || now == from || now == control || takesTyping(now))
            return;
        from = now;
    }
}

EnterAsTab::EnterAsTab(QWidget *form) : QObject(form), m_form(form)
{
    // Key events go to the focused control, never to the form, so the filter sits on the
    // application and picks out the form's own controls.
    qApp->installEventFilter(this);
}

bool EnterAsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != m_form || qobject_cast<QAbstractButton *>(widget) || qobject_cast<QTextEdit *>(widget)
        || qobject_cast<QPlainTextEdit *>(widget))
        return false;
    focusNextTypeable(widget);
    return true;
}
