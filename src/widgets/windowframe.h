#pragma once

#include <QStatusBar>

#include <QFont>
#include <QIcon>
#include <QSize>
#include <QString>
#include <initializer_list>
#include <optional>

class QAbstractButton;
class QAbstractItemModel;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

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

// How a window's tool or speed button looks. A button takes no focus unless said: the control the
// user is typing into keeps it, so what was typed is still there when the button acts on it.
struct ToolButtonLook
{
    QString name = {};                  // object name
    QIcon icon = {};
    QSize iconSize = {};                // empty: the style's
    // Left out: the button's own (a button on a tool bar is raised only under the mouse).
    std::optional<Qt::ToolButtonStyle> style = {};
    std::optional<QFont> font = {};
    std::optional<bool> autoRaise = {};
    std::optional<QSize> designSize = {}; // fitted as fitButton() does; none: the button's own size
    bool takesFocus = false;
};

QToolButton *newToolButton(QWidget *parent, const QString &caption, const ToolButtonLook &look);

// A grid the user reads and chooses one row in: nothing is edited in it, a row is chosen whole,
// every other row is shaded and rows show no numbers.
QTableView *newReadOnlyGrid(QWidget *parent, const QString &objectName, QAbstractItemModel *model);

// The width a grid column needs for its title (a title of one character, a divider, is not
// measured) and the texts of its first `rows` rows (and, asked for, of the rows in sight past
// them), each in the font it is drawn in, with the margins the program's grids keep.
int neededColumnWidth(const QTableView *view, int column, int rows, bool rowsInSight = false);
// Sets every column of a read-only grid to that width, measuring its first `rows` rows, and draws
// its figures whole (FigureDelegate) where a column is made narrower by hand; the header no longer
// turns the chosen row's titles bold. An open window grows to show every column, within the screen.
void fitColumnsToTexts(QTableView *view, int rows = 200);

// A form's row: the caption right-aligned in the first column, naming the control as its buddy
// (its Alt letter moves there, or into its focus proxy), and the control in the second.
QLabel *addLabelledRow(QGridLayout *grid, int row, const QString &caption, QWidget *control);

// The look of a field the user reads but does not type into (an amount the program works out):
// read-only, on a silver ground.
void setReadOnlyLook(QLineEdit *edit);
