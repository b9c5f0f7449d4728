/*
 * Table model of holdings rows over one Holdings value that setHoldings replaces wholesale with a
 * model reset. data() answers each role from the row: text() gives the display strings, and a row
 * without a price gets blank value columns, grey italics, a left-aligned price cell and a tip. The
 * static text functions are the formats the window's totals and the charts share with the grid.
 */
#include "holdings/holdingsmodel.h"

#include "values/celltext.h"
#include "values/numberformat.h"

#include <QColor>
#include <QFont>
#include <QLocale>

namespace {

const QColor WithoutPriceColour(110, 110, 110);
const QColor StaleColour(196, 98, 0);
const QColor GainColour(0x2e, 0x7d, 0x32);
const QColor LossColour(0xc6, 0x28, 0x28);

// Read from the default QLocale at each call, so figures follow that locale when it changes.
NumberSeparators userSeparators()
{
    return NumberSeparators::fromLocale(QLocale());
}

// Every column but owner, stock and price date holds a number and is right-aligned.
bool isFigure(int column)
{
    return column != HoldingsModel::Owner && column != HoldingsModel::Stock && column != HoldingsModel::PriceDate;
}

// The cells that say nothing for a row without a price.
bool needsPrice(int column)
{
    return column == HoldingsModel::Value || column == HoldingsModel::Result || column == HoldingsModel::ResultPercent
           || column == HoldingsModel::SharePercent;
}

} // namespace

HoldingsModel::HoldingsModel(QObject *parent) : QAbstractTableModel(parent) {}

void HoldingsModel::setHoldings(Holdings holdings)
{
    // A reset rather than row signals: the whole set of rows changes at once.
    beginResetModel();
    m_holdings = std::move(holdings);
    endResetModel();
}

int HoldingsModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : int(m_holdings.rows.size());
}

int HoldingsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// amountText and percentText use the same pattern; only totalText adds the TL form.
QString HoldingsModel::amountText(Money value)
{
    return formatMoney(value, Patterns::HoldingsFigure, userSeparators());
}

QString HoldingsModel::totalText(Money value)
{
    return formatMoney(value, Patterns::BalanceTL, userSeparators());
}

QString HoldingsModel::percentText(Money value)
{
    return formatMoney(value, Patterns::HoldingsFigure, userSeparators());
}

QString HoldingsModel::lotsText(Money lots)
{
    // A whole lot count goes through formatLots; a fractional one falls back to the plain money
    // format so its decimals show.
    return lots.isWhole() ? formatLots(lots.toInt()) : formatMoneyPlain(lots, userSeparators());
}

QString HoldingsModel::text(const Holding &row, int column) const
{
    // Checked before the switch, so an unpriced row's value, result and share cells are blank.
    if (!row.price && needsPrice(column))
        return {};
    switch (column) {
    case Owner:
        return row.owner;
    case Stock:
        return row.stock;
    case Lots:
        return lotsText(row.lots);
    case Cost:
        return amountText(row.cost);
    case AverageCost:
        return amountText(row.averageCost);
    case Price:
        // Price and price date stay filled on an unpriced row, with the no-price text.
        return row.price ? amountText(*row.price) : tr("fiyat yok");
    case PriceDate:
        return row.price ? formatDate(row.priceDate, QLocale()) : tr("fiyat yok");
    case Value:
        return amountText(row.value);
    case Result:
        return amountText(row.result);
    case ResultPercent:
        return percentText(row.resultPercent);
    case SharePercent:
        return percentText(row.sharePercent);
    }
    // Reached for ColumnCount or any column outside the enum.
    return {};
}

QVariant HoldingsModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against the current holdings before indexing them.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const Holding &row = m_holdings.rows[size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return text(row, column);
    case Qt::TextAlignmentRole:
        // An unpriced row's price cell holds a word, not a figure, so it is left-aligned.
        if (isFigure(column) && !(!row.price && column == Price))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // An unpriced row is grey in every column; a stale price colours only its date; a result
        // and its percentage are coloured by the result's sign, and a zero result keeps the
        // default colour.
        if (!row.price)
            return WithoutPriceColour;
        if (row.stale && column == PriceDate)
            return StaleColour;
        if ((column == Result || column == ResultPercent) && !row.result.isZero())
            return row.result < Money() ? LossColour : GainColour;
        return {};
    case Qt::FontRole:
        if (!row.price) {
            // Only italic is set; fitColumnsToTexts resolves the rest against the grid's font.
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return {};
    case Qt::ToolTipRole:
        if (!row.price && (column == Price || column == PriceDate))
            return tr("Bu hissenin bu tarihte ya da öncesinde kapanış fiyatı yok; değer toplamlarına katılmadı.");
        if (row.stale && (column == Price || column == PriceDate))
            return tr("%1 günden eski fiyat").arg(stalePriceDays);
        return {};
    }
    return {};
}

QVariant HoldingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles go to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Owner:
        return tr("Hisse Sahibi");
    case Stock:
        return tr("Hisse Adı");
    case Lots:
        return tr("Lot");
    case Cost:
        return tr("Maliyet (komisyonlu)");
    case AverageCost:
        return tr("Ort. Maliyet");
    case Price:
        return tr("Kapanış Fiyatı");
    case PriceDate:
        return tr("Fiyat Tarihi");
    case Value:
        return tr("Piyasa Değeri");
    case Result:
        return tr("Sonuç");
    case ResultPercent:
        return tr("Sonuç %");
    case SharePercent:
        return tr("Pay %");
    }
    return {};
}
