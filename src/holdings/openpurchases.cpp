/*
 * Builds a read-only grid of the purchases behind one holding. The model maps each purchase key to
 * the row where the purchase cursor stores it, keeps those row numbers, and reads cells from the
 * stored rows by column without moving the cursor. Where the holding carries the valuation day's
 * lots and prices, these replace the stored ones in two columns. The dialog only places this model
 * in a table view. The saved row numbers match the cursor only while its stored rows stay as they
 * were when the model was built.
 */
#include "holdings/openpurchases.h"

#include "books/holdings.h"
#include "store/columntext.h"
#include "store/columns.h"
#include "store/tablecursor.h"
#include "widgets/commands.h"
#include "widgets/windowframe.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <unordered_map>

OpenPurchasesModel::OpenPurchasesModel(TableCursor &purchases, const std::vector<qint64> &ids, QObject *parent,
                                       const std::vector<Money> &lots, const std::vector<Money> &prices)
    : QAbstractTableModel(parent), m_purchases(purchases)
{
    // The key column is looked up once, and every stored row is indexed by its key. emplace keeps
    // the first row when a key repeats.
    const int key = purchases.fieldIndex(cols::alis.id);
    std::unordered_map<qint64, int> rowOfKey;
    for (int row = 0; row < purchases.storedRowCount(); ++row)
        rowOfKey.emplace(purchases.storedInt(row, key), row);
    // A purchase the cursor does not hold (written by another program since it was read) is left out.
    const bool ofTheDay = lots.size() == ids.size() && prices.size() == ids.size();
    for (size_t i = 0; i < ids.size(); ++i)
        if (const auto at = rowOfKey.find(ids[i]); at != rowOfKey.end()) {
            // A key that is not found skips its lot and price as well, so m_rows, m_lots and
            // m_prices stay index-aligned. For example, with ids 7, 9, 12 and 9 missing, model row
            // 1 is purchase 12 with lots[2] and prices[2].
            m_rows.push_back(at->second);
            if (ofTheDay) {
                m_lots.push_back(lots[i]);
                m_prices.push_back(prices[i]);
            }
        }
}

int OpenPurchasesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OpenPurchasesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Maps a model column to the cursor's field index. It gives -1 for ColumnCount or any other value,
// which data never passes because it checks the column first.
int OpenPurchasesModel::cursorColumn(int column) const
{
    switch (column) {
    case Owner:
        return m_purchases.fieldIndex(cols::alis.hisse_sahibi);
    case Stock:
        return m_purchases.fieldIndex(cols::alis.hisse_adi);
    case Lots:
        return m_purchases.fieldIndex(cols::alis.a_lot_adet);
    case Price:
        return m_purchases.fieldIndex(cols::alis.a_deger_fiyat);
    case Day:
        return m_purchases.fieldIndex(cols::alis.a_tar);
    }
    return -1;
}

QVariant OpenPurchasesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole) {
        const int column = cursorColumn(index.column());
        const int row = m_rows[size_t(index.row())];
        Cell cell = m_purchases.storedCell(row, column);
        // The stored cell keeps its field definition, so the day's value is formatted like the
        // stored field. null is cleared so that an empty stored cell still shows the day's value.
        // Lots are given as a whole number and the price by its count().
        if (!m_lots.empty() && (index.column() == Lots || index.column() == Price)) {
            const Money value = index.column() == Lots ? m_lots[size_t(index.row())] : m_prices[size_t(index.row())];
            cell.null = false;
            cell.i = index.column() == Lots ? value.toInt() : value.count();
        }
        return displayText(m_purchases.fieldDefinition(column), cell, CellFormat::current());
    }
    // Right alignment is used only for the two numeric columns.
    if (role == Qt::TextAlignmentRole && (index.column() == Lots || index.column() == Price))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant OpenPurchasesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Owner:
        return tr("Hisse Sahibi");
    case Stock:
        return tr("Hisse Adı");
    case Lots:
        return tr("Lot Adeti");
    case Price:
        return tr("Lot Fiyatı");
    case Day:
        return tr("Alış Tarihi");
    }
    return {};
}

OpenPurchasesDialog::OpenPurchasesDialog(TableCursor &purchases, const Holding &holding, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OpenPurchases"));
    setWindowTitle(tr("Açık Alışlar: %1, %2").arg(holding.owner, holding.stock));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    // The model is parented to the grid, so it is destroyed together with the grid.
    m_grid->setModel(new OpenPurchasesModel(purchases, holding.purchaseIds, m_grid, holding.purchaseLots, holding.purchasePrices));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Called after setModel, so the column widths follow the rows that were actually found.
    fitColumnsToTexts(m_grid);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("&Kapat"));
    connectCommand(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);
    // 460×260 is the size handed to fittedSize as the starting point.
    resize(fittedSize(this, QSize(460, 260)));
}
