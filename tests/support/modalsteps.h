#pragma once

// Steps run inside a window's modal loop, as a user acts there.
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

// What becomes of a dialog that the steps leave open (a failed check returns from them early):
// left to the steps (they end the window themselves, possibly in a later step, after a window
// opened over it closed again), rejected at once, or rejected two seconds later if it is still the
// modal window on top then (for steps whose last key ends the window a moment later, as a
// mnemonic clicks its button after a short delay). Either way a failing step cannot hang the
// test in the window's loop.
enum class AfterSteps { LeaveOpen, Close, CloseLater };

// How the window comes to have the keyboard: the steps activate it, as a click on it would, or
// they wait for it to become active on its own, as it must for a user who works from the keyboard
// only.
enum class Activation { Activate, OnItsOwn };

// Runs the steps once `window` is the modal window on top and active.
inline void whenModal(QWidget *window, AfterSteps after, std::function<void()> steps,
                      Activation activation = Activation::Activate)
{
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, window, after, activation, steps = std::move(steps)] {
        if (QApplication::activeModalWidget() != window || !window->isVisible())
            return;
        if (activation == Activation::OnItsOwn && QApplication::activeWindow() != window)
            return;
        timer->stop();
        timer->deleteLater();
        // As for a user the window on top has the keyboard, so leaving a box writes it.
        // Each window is active before another opens over it, so no activation arrives late.
        window->activateWindow();
        if (QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
            steps();
        else
            qWarning("%s did not become active", qPrintable(window->objectName()));
        auto *dialog = qobject_cast<QDialog *>(window);
        if (!dialog || !dialog->isVisible())
            return;
        if (after == AfterSteps::Close)
            dialog->reject();
        else if (after == AfterSteps::CloseLater && QApplication::activeModalWidget() == dialog)
            QTimer::singleShot(2000, dialog, [dialog] { dialog->reject(); });
    });
    timer->start();
}

inline void whenModal(QWidget *window, std::function<void()> steps)
{
    whenModal(window, AfterSteps::LeaveOpen, std::move(steps));
}

// Runs a command and reports the modal window it opened, closing it again as the user would; null
// when the command returned without one (the pointer only tells which window it was: a window made
// for the occasion is gone by then). `whileOpen` runs while the window is up.
inline QWidget *modalOpenedBy(const std::function<void()> &command, const std::function<void()> &whileOpen = {})
{
    QWidget *seen = nullptr;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = dialog;
        if (whileOpen)
            whileOpen();
        dialog->reject();
    });
    watch.start();
    command();
    QCoreApplication::processEvents();
    watch.stop();
    return seen;
}
