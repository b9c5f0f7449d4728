#include "holdings/gridcolumns.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QTableView>

#include <algorithm>

void fitColumnsToTexts(QTableView *view)
{
    const QAbstractItemModel *model = view->model();
    QHeaderView *titles = view->horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(titles);
    const int margin = titles->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, titles);
    const QFontMetrics titleMetrics = titles->fontMetrics();
    for (int column = 0; column < model->columnCount(); ++column) {
        int needed = titleMetrics.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()) + 2 * margin + 2;
        // The first rows stand for the rest in a long list.
        for (int row = 0; row < std::min(model->rowCount(), 200); ++row) {
            const QModelIndex index = model->index(row, column);
            // A cell's own font (an italic row) is the grid's with the cell's changes.
            const QVariant font = index.data(Qt::FontRole);
            const QFont cellFont = font.isValid() ? font.value<QFont>().resolve(view->font()) : view->font();
            needed = std::max(needed, QFontMetrics(cellFont).horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 10);
        }
        view->setColumnWidth(column, needed);
    }
}
