#pragma once

#include <QString>

#include <functional>

class QWidget;

// The updater's message boxes: one OK button, captioned with the application's title at
// that moment. A notice has no icon; an error box (for an error that ends a handler) has
// the stop icon.
namespace MessageBoxes {

enum class Kind { Notice, Error };

void notice(QWidget *parent, const QString &text);
void error(QWidget *parent, const QString &text);

// Tests answer the boxes themselves: while a hook is set it receives each box instead of
// the user, and the box counts as answered with OK.
using Hook = std::function<void(Kind kind, const QString &title, const QString &text)>;
void setHook(Hook hook);

} // namespace MessageBoxes
