/*
 * Builds the frame pieces the windows share: a status bar with an optional object name and size
 * grip, and a zero-margin vertical stack in which only the row equal to body gets stretch 1.
 */
#include "dbcontrols/windowframe.h"

#include <QStatusBar>
#include <QVBoxLayout>

QStatusBar *newStatusBar(QWidget *window, const QString &objectName, bool sizeGrip)
{
    auto *bar = new QStatusBar(window);
    if (!objectName.isEmpty())
        bar->setObjectName(objectName);
    bar->setSizeGripEnabled(sizeGrip);
    return bar;
}

void stackEdgeToEdge(QWidget *window, std::initializer_list<QWidget *> rows, const QWidget *body)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *row : rows)
        layout->addWidget(row, row == body ? 1 : 0);
}
