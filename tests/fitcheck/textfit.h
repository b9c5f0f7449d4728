#pragma once

#include <QList>
#include <QString>

class QWidget;

// Where a window shows a text in less room than the text needs in the font in use.
namespace textfit {

struct Cut
{
    QString widget; // object name (or class) with the path of named parents
    QString text;   // the text that does not fit
    QString why;    // what is short, in pixels
};

// Walks every visible label, button, check box, combo box, tab, date box, hint box and grid
// (headers and the first rows' cells) of the window, on every page of its page controls, and
// lists the texts that are cut. A grid also may not start with a column pushed out of sight.
QList<Cut> cutsIn(QWidget *window);

// Letters that select more than one visible control of the window with Alt (buttons, labels
// of controls, page tabs), each with the texts that share it.
QStringList mnemonicClashes(QWidget *window);

// One line per cut, for a failure message.
QString describe(const QString &window, const QList<Cut> &cuts);

// Saves a picture of the window as <folder>/<name>.png when VELMOR_FIT_SHOTS names a folder.
void shoot(QWidget *window, const QString &name);

} // namespace textfit
