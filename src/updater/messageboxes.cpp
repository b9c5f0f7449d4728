/*
 * Shows the updater's message boxes or, while a hook is set, hands each one to it. notice() and
 * error() both go through show(), which reads the display name as the title at the moment each box
 * appears.
 */
#include "messageboxes.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace MessageBoxes {

namespace {

Hook &hook()
{
    static Hook current;
    return current;
}

void show(Kind kind, QWidget *parent, const QString &text)
{
    const QString title = QGuiApplication::applicationDisplayName();
    // An empty std::function tests false, so passing an empty Hook to setHook brings real boxes
    // back.
    if (hook()) {
        hook()(kind, title, text);
        return;
    }
    QMessageBox box(kind == Kind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, title, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

void notice(QWidget *parent, const QString &text)
{
    show(Kind::Notice, parent, text);
}

void error(QWidget *parent, const QString &text)
{
    show(Kind::Error, parent, text);
}

void setHook(Hook newHook)
{
    hook() = std::move(newHook);
}

} // namespace MessageBoxes
