#pragma once

#include <QStatusBar>
#include <QString>
#include <initializer_list>

// The status line at a window's foot; it has no size grip unless the window is meant to be
// resized from it.
QStatusBar *newStatusBar(QWidget *window, const QString &objectName = QString(), bool sizeGrip = false);

// Lays a window out top to bottom, edge to edge without gaps: tool bars, button strips and status
// lines keep their own height and `body` takes what they leave.
void stackEdgeToEdge(QWidget *window, std::initializer_list<QWidget *> rows, const QWidget *body);
