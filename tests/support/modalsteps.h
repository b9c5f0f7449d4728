#pragma once

// Steps run inside a window's modal loop, as a user acts there.
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

enum class AfterSteps { LeaveOpen, Close };

// Runs the steps once `window` is the modal window on top and active. With AfterSteps::Close a
// dialog the steps left open (a failed check returns from them early) is rejected, so that the
// test never hangs in its loop; with LeaveOpen the steps end the window themselves, possibly in a
// later step (a window opened over it and closed again).
inline void whenModal(QWidget *window, AfterSteps after, std::function<void()> steps)
{
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, window, after, steps = std::move(steps)] {
        if (QApplication::activeModalWidget() != window || !window->isVisible())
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
        if (auto *dialog = qobject_cast<QDialog *>(window); after == AfterSteps::Close && dialog && dialog->isVisible())
            dialog->reject();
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
