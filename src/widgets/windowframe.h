#pragma once

#include <QStatusBar>

class QAbstractButton;
class QLineEdit;
#include <QString>
#include <initializer_list>

// The status line at a window's foot; it has no size grip unless the window is meant to be
// resized from it.
QStatusBar *newStatusBar(QWidget *window, const QString &objectName = QString(), bool sizeGrip = false);

// Lays a window out top to bottom, edge to edge without gaps: tool bars, button strips and status
// lines keep their own height and `body` takes what they leave.
void stackEdgeToEdge(QWidget *window, std::initializer_list<QWidget *> rows, const QWidget *body);

// Makes a window at least as large as its contents need in the font in use (the design size is
// where it starts, not a limit), within the screen it is shown on.
void growToContents(QWidget *window);

// The design size, or more where the contents need more; for windows of a fixed size.
QSize fittedSize(QWidget *window, QSize design);

// Gives a button its design size, or more where its caption (without the blanks around it) and
// picture need more in the button's font.
void fitButton(QAbstractButton *button, QSize design);

// The look of a field the user reads but does not type into (an amount the program works out):
// read-only, on a silver ground.
void setReadOnlyLook(QLineEdit *edit);
