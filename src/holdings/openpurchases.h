#pragma once

#include "values/money.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <vector>

class TableCursor;
class QTableView;
struct Holding;

// The unsold purchases a row of the overview sums, read from the purchase cursor's stored rows
// by their keys: the cursor's current row, filter and state stay as the ledger left them.
class OpenPurchasesModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The holding picker's columns, and the day of purchase.
    enum Column { Owner, Stock, Lots, Price, Day, ColumnCount };

    // The lots and prices, where given beside the ids, are those of the valuation day (a purchase
    // sold since, or changed by a later bonus issue or split, holds other ones today).
    OpenPurchasesModel(TableCursor &purchases, const std::vector<qint64> &ids, QObject *parent = nullptr,
                       const std::vector<Money> &lots = {}, const std::vector<Money> &prices = {});

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int cursorColumn(int column) const;

    TableCursor &m_purchases;
    std::vector<int> m_rows; // store rows, in the order of the keys
    std::vector<Money> m_lots, m_prices; // beside m_rows, where given
};

// Shown modally by a double click (or Enter) on a row of the overview: its open purchases,
// read-only.
class OpenPurchasesDialog final : public QDialog
{
    Q_OBJECT

public:
    OpenPurchasesDialog(TableCursor &purchases, const Holding &holding, QWidget *parent = nullptr);

private:
    QTableView *m_grid;
};
