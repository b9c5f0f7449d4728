/*
 * Each box function first consults the responder held in a function-local static. When one is set,
 * it receives the kind, title and text and no dialog opens; otherwise a modal QMessageBox runs
 * over the given parent or, failing that, the active window. setResponder replaces that static,
 * and an empty function brings the real boxes back.
 */
#include "widgets/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace Messages {

namespace {

Responder &responder()
{
    static Responder current;
    return current;
}

QString applicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

QWidget *ownerOf(QWidget *parent)
{
    return parent ? parent : QApplication::activeWindow();
}

} // namespace

QString warningTitle()
{
    return QCoreApplication::translate("Messages", "Dikkat");
}

QString importantTitle()
{
    return QCoreApplication::translate("Messages", "Önemli");
}

bool ask(const QString &title, const QString &text, QWidget *parent)
{
    // Only here is the responder's result used; notice and error drop it.
    if (responder())
        return responder()(Kind::Question, title, text);
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, ownerOf(parent));
    // Yes is the default button, so Enter answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void notice(const QString &text, QWidget *parent)
{
    if (responder()) {
        responder()(Kind::Notice, applicationTitle(), text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, ownerOf(parent));
    box.exec();
}

void error(const QString &text, QWidget *parent)
{
    if (responder()) {
        responder()(Kind::Error, applicationTitle(), text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, ownerOf(parent));
    box.exec();
}

void setResponder(Responder r)
{
    // The static is shared by all callers, so a responder set by one caller answers every box
    // until it is replaced.
    responder() = std::move(r);
}

} // namespace Messages
