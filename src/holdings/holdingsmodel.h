#pragma once

#include "books/holdings.h"

#include <QAbstractTableModel>

// The rows of the portfolio overview: one per owner and stock held, as holdingsOn() works them
// out. A row without a price shows "fiyat yok" and no value, result or share, in grey italics; a
// stale price's date is dark orange with a tip.
class HoldingsModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        Owner,
        Stock,
        Lots,
        Cost,
        AverageCost,
        Price,
        PriceDate,
        Value,
        Result,
        ResultPercent,
        SharePercent,
        ColumnCount
    };

    explicit HoldingsModel(QObject *parent = nullptr);

    void setHoldings(Holdings holdings);
    const Holdings &holdings() const { return m_holdings; }
    const Holding &holding(int row) const { return m_holdings.rows[size_t(row)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // How the overview writes its figures, as `Velmor holdings` prints them: amounts (per lot too)
    // with two decimals, totals in TL, percentages with two decimals, in the user's separators.
    static QString amountText(Money value);
    static QString totalText(Money value);
    static QString percentText(Money value);
    static QString lotsText(Money lots);

private:
    QString text(const Holding &row, int column) const;

    Holdings m_holdings;
};
