#pragma once

#include <QLatin1StringView>
#include <QObject>

#include <cstdio>
#include <cstdlib>

// A window's control found by its object name: the name the control has in the form description
// the window was drawn from ("DBEdit5", "SpeedButton1"). A name the window does not hold, or a
// control of another kind, stops the run with both named, instead of a null pointer later.
template<typename T>
T *named(const QObject *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1StringView(name));
    if (!found) {
        std::fprintf(stderr, "%s holds no %s named %s\n", qPrintable(window->objectName()),
                     T::staticMetaObject.className(), name);
        std::abort();
    }
    return found;
}

template<typename T>
T *named(const QObject &window, const char *name)
{
    return named<T>(&window, name);
}
