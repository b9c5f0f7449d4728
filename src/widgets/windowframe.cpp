/*
 * Builds and sizes the parts of windows: status bars, edge-to-edge stacks, tool buttons, read-only
 * grids and labelled form rows. Sizing only grows: what contents and measured texts need enlarges
 * a window or control, bounded by screenRoom, the available screen area less an allowance for the
 * frame, yet never below the size it already has. fitColumnsToTexts sets each column to
 * neededColumnWidth's measure of its title and rows, installs FigureDelegate so that a cell still
 * too narrow shrinks its figure, and then widens a shown window by what the columns lack.
 */
#include "widgets/windowframe.h"

#include "widgets/wholefigures.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QToolButton>
#include <QLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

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
    // Only the body gets stretch, so extra height goes to it and the other rows keep their hinted
    // height.
    for (QWidget *row : rows)
        layout->addWidget(row, row == body ? 1 : 0);
}

namespace {

QSize contentsNeed(QWidget *window)
{
    if (QLayout *layout = window->layout()) {
        // Invalidating and activating first makes the hints reflect contents changed since the
        // last layout pass.
        layout->invalidate();
        layout->activate();
    }
    return window->sizeHint().expandedTo(window->minimumSizeHint());
}

QSize screenRoom(const QWidget *window)
{
    // With no screen at all the window is left unbounded.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // Room for the frame the window manager puts around the window.
    return screen ? screen->availableGeometry().size() - QSize(16, 48) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace

void growToContents(QWidget *window)
{
    const QSize now = window->size();
    // The bound is raised to the current size, so the window never shrinks: at 800x600, needing
    // 900x500, with a room of 1300x800, it becomes 900x600; with only 700 of width available, it
    // stays 800 wide.
    const QSize wanted = now.expandedTo(contentsNeed(window)).boundedTo(screenRoom(window).expandedTo(now));
    if (wanted != now)
        window->resize(wanted);
}

QSize fittedSize(QWidget *window, QSize design)
{
    // Same rule as growToContents, with the design size standing in for the current one.
    return design.expandedTo(contentsNeed(window)).boundedTo(screenRoom(window).expandedTo(design));
}

QToolButton *newToolButton(QWidget *parent, const QString &caption, const ToolButtonLook &look)
{
    auto *button = new QToolButton(parent);
    if (!look.name.isEmpty())
        button->setObjectName(look.name);
    button->setText(caption);
    if (look.font)
        button->setFont(*look.font);
    if (!look.icon.isNull())
        button->setIcon(look.icon);
    if (!look.iconSize.isEmpty())
        button->setIconSize(look.iconSize);
    if (look.style)
        button->setToolButtonStyle(*look.style);
    if (look.autoRaise)
        button->setAutoRaise(*look.autoRaise);
    if (look.designSize)
        fitButton(button, *look.designSize);
    if (!look.takesFocus)
        button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QTableView *newReadOnlyGrid(QWidget *parent, const QString &objectName, QAbstractItemModel *model)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(objectName);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    return grid;
}

void fitButton(QAbstractButton *button, QSize design)
{
    QString caption = button->text().trimmed();
    // "&&" writes one literal ampersand; one placeholder character stands in for it while the
    // single mnemonic markers are removed.
    caption.replace(QLatin1StringView("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    const QFontMetrics fm(button->font());
    // Twelve pixels of width and six of height pad the caption.
    int width = fm.horizontalAdvance(caption) + 12;
    int height = fm.height() + 6;
    if (!button->icon().isNull()) {
        const auto *tool = qobject_cast<const QToolButton *>(button);
        // With the text under the icon, the width is the wider of the text and the icon plus 12,
        // and the height adds the icon's; a beside-icon style adds the icon width plus 4;
        // text-only ignores the icon, and any button that is not a tool button counts as beside.
        if (tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
            width = std::max(width, button->iconSize().width() + 12);
            height += button->iconSize().height();
        } else if (!tool || tool->toolButtonStyle() != Qt::ToolButtonTextOnly) {
            width += button->iconSize().width() + 4;
        }
    }
    // A menu-button popup gets 14 pixels for its arrow section.
    if (const auto *tool = qobject_cast<const QToolButton *>(button); tool && tool->popupMode() == QToolButton::MenuButtonPopup)
        width += 14;
    // The fixed size is never below the design size.
    button->setFixedSize(design.expandedTo(QSize(width, height)));
}

int neededColumnWidth(const QTableView *view, int column, int rows, bool rowsInSight)
{
    const QAbstractItemModel *model = view->model();
    const QHeaderView *titles = view->horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(titles);
    const int margin = titles->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, titles);
    const QString title = model->headerData(column, Qt::Horizontal).toString();
    // A title of zero or one character sets no minimum width.
    int needed = title.size() > 1 ? titles->fontMetrics().horizontalAdvance(title) + 2 * margin + 2 : 0;
    const auto measure = [&](int row) {
        const QModelIndex index = model->index(row, column);
        // A cell's own font (an italic row) is the grid's with the cell's changes.
        const QVariant font = index.data(Qt::FontRole);
        // resolve fills what the cell's font leaves unset from the view's font.
        const QFont cellFont = font.isValid() ? font.value<QFont>().resolve(view->font()) : view->font();
        needed = std::max(needed, QFontMetrics(cellFont).horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 10);
    };
    const int count = model->rowCount();
    // Only the first `rows` rows are measured, so a long model is not walked in full.
    const int first = std::min(count, rows);
    for (int row = 0; row < first; ++row)
        measure(row);
    // The rows in sight, wherever the grid is scrolled to.
    if (rowsInSight && rows > 0 && count > first) {
        const int top = std::max(first, view->rowAt(0));
        const int bottom = view->rowAt(view->viewport()->height() - 1);
        // The range runs from the top row in sight (never before those already measured) to the
        // bottom row in sight, or to the last row when rowAt finds none at the viewport's foot,
        // capped at 200 rows; with rows 50 and the view scrolled to row 3000, rows 0 to 49 and
        // 3000 to at most 3199 are measured.
        for (int row = top; row <= (bottom < 0 ? count - 1 : bottom) && row < count && row < top + 200; ++row)
            measure(row);
    }
    return needed;
}

void fitColumnsToTexts(QTableView *view, int rows)
{
    // The delegate is set only once, so calling this again does not replace it.
    if (!qobject_cast<FigureDelegate *>(view->itemDelegate()))
        view->setItemDelegate(new FigureDelegate(view));
    // Titles stay as measured when a row is chosen: a highlighted section's title would turn bold
    // and no longer fit.
    view->horizontalHeader()->setHighlightSections(false);
    int total = 0;
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        view->setColumnWidth(column, neededColumnWidth(view, column, rows));
        // Hidden columns get their width but are not counted toward the space the view needs.
        if (!view->isColumnHidden(column))
            total += view->columnWidth(column);
    }
    // A window that is open makes room for every column, as far as the screen allows.
    QWidget *window = view->window();
    // A window that is not yet visible, or is maximized or full screen, is left at its size.
    if (!view->isVisible() || window->isMaximized() || window->isFullScreen())
        return;
    // What the view lacks is the sum of the columns plus the row header, a scroll bar's width and
    // the frame on both sides, less its present width.
    const int shortBy = total + (view->verticalHeader()->isVisible() ? view->verticalHeader()->width() : 0)
        + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view) + 2 * view->frameWidth()
        - view->width();
    if (shortBy > 0) {
        const int room = screenRoom(window).width();
        // The growth is capped at the screen room but never shrinks: at 900 wide, short by 200,
        // with 1000 of room, the window becomes 1000.
        window->resize(std::min(window->width() + shortBy, std::max(room, window->width())), window->height());
    }
}

QLabel *addLabelledRow(QGridLayout *grid, int row, const QString &caption, QWidget *control)
{
    auto *label = new QLabel(caption, grid->parentWidget());
    // A control made of parts (a date box with its check box) takes the focus in the part its
    // focus goes to; the label's letter moves there, as a click into it would.
    label->setBuddy(control->focusProxy() ? control->focusProxy() : control);
    // Captions stand right-aligned in column 0, controls in column 1.
    grid->addWidget(label, row, 0, Qt::AlignRight);
    grid->addWidget(control, row, 1);
    return label;
}

void setReadOnlyLook(QLineEdit *edit)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    edit->setPalette(palette);
    // Read-only also makes focusNextTypeable pass over the edit when Enter moves the focus.
    edit->setReadOnly(true);
}
